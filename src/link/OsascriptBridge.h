#pragma once

#include "AppleScriptBridge.h"

#include <QObject>
#include <QStringList>

namespace kq {

// The AppleScriptBridge of macOS: runs osascript -e 'tell application "X" to ...' as a child process
// (with an argument list, no shell), without blocking the event loop.
class OsascriptBridge : public QObject, public AppleScriptBridge {
    Q_OBJECT

  public:
    explicit OsascriptBridge(QObject* parent = nullptr);

    void run(const std::string& application, const std::string& script,
             std::function<void(Status)> done) override;

    // The osascript arguments for one call.
    static QStringList arguments(const std::string& application, const std::string& script);
};

} // namespace kq
