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

    // Starts the program; ends with exactly one of finished() or failedToStart(). With keepInputOpen the
    // program's standard input stays open for writeInput() until closeInput(); otherwise it is closed at
    // once, so a program that reads it sees its end.
    virtual void start(const QString& program, const QStringList& arguments, bool keepInputOpen = false) = 0;
    // Hands data to the program's standard input (kept open at start).
    virtual void writeInput(const QByteArray& data) = 0;
    // Closes the program's standard input once all data handed to it has gone out.
    virtual void closeInput() = 0;
    // Stops the running program; finished() follows with crashed set.
    virtual void kill() = 0;

  signals:
    // Standard output (data) and standard error (messages), each as it arrives.
    void standardOutput(const QByteArray& data);
    void errorOutput(const QByteArray& data);
    void finished(int exitCode, bool crashed);
    void failedToStart(const QString& reason);
};

} // namespace kq
