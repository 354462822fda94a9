#pragma once

#include "ProcessRunner.h"

#include <QProcess>

namespace kq {

// The ProcessRunner of the running program: a QProcess with separate output channels.
class QProcessRunner : public ProcessRunner {
    Q_OBJECT

  public:
    explicit QProcessRunner(QObject* parent = nullptr);
    ~QProcessRunner() override;

    void start(const QString& program, const QStringList& arguments, bool keepInputOpen = false) override;
    void writeInput(const QByteArray& data) override;
    void closeInput() override;
    void kill() override;

  private:
    void forwardOutput();

    QProcess* m_process;
};

} // namespace kq
