#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kq {

// Runs one program as a child process with an argument list (no shell in between) and reports its
// output and end through signals. The direct device link runs avrdude through it; tests may put a
// scripted runner in its place.
class ProcessRunner : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Starts the program; ends with exactly one of finished() or failedToStart().
    virtual void start(const QString& program, const QStringList& arguments) = 0;
    // Stops the running program; finished() follows with crashed set.
    virtual void kill() = 0;

  signals:
    // Standard output and error, merged, as they arrive.
    void output(const QByteArray& data);
    void finished(int exitCode, bool crashed);
    void failedToStart(const QString& reason);
};

} // namespace kq
