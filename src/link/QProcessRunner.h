#pragma once

#include "ProcessRunner.h"

#include <QProcess>

namespace kq {

// The ProcessRunner of the running program: a QProcess with merged output channels.
class QProcessRunner : public ProcessRunner {
    Q_OBJECT

  public:
    explicit QProcessRunner(QObject* parent = nullptr);
    ~QProcessRunner() override;

    void start(const QString& program, const QStringList& arguments) override;
    void kill() override;

  private:
    QProcess* m_process;
};

} // namespace kq
