#pragma once

#include "link/ProcessRunner.h"

#include <QTimer>

#include <vector>

namespace kq::test {

// A ProcessRunner that starts no program: the test plays avrdude's part through it and sees what the
// link gave it.
class ScriptedRunner : public ProcessRunner {
  public:
    void start(const QString&, const QStringList& arguments, bool keepInputOpen) override {
        starts.push_back(arguments);
        input.clear();
        inputOpen = keepInputOpen;
        running = true;
    }
    void writeInput(const QByteArray& data) override {
        if (inputOpen) {
            input += data;
        }
    }
    void closeInput() override { inputOpen = false; }
    // Ends the program as a kill does: later, crashed.
    void kill() override {
        killed = true;
        QTimer::singleShot(0, this, [this] { end(-1, true); });
    }

    // avrdude's part.
    void messages(const QByteArray& text) { emit errorOutput(text); }
    void data(const QByteArray& text) { emit standardOutput(text); }
    void end(int exitCode, bool crashed = false) {
        if (running) {
            running = false;
            emit finished(exitCode, crashed);
        }
    }

    std::vector<QStringList> starts; // the arguments of each start
    QByteArray input;                // what the last run was given on its standard input
    bool inputOpen = false;
    bool running = false;
    bool killed = false;
};

} // namespace kq::test
