#pragma once

#include "AvrdudeCommand.h"
#include "AvrdudeOutput.h"
#include "AvrdudeRunEnd.h"
#include "HexReadStream.h"
#include "ProcessRunner.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// Runs avrdude, one run at a time, through a ProcessRunner: starts it with a command's arguments, follows
// what it prints (its progress bars, the lines that explain a failure, the EEPROM reads it writes onto its
// standard output), watches it, and tells how each run ended (ended(), exactly once a run).
//
// - The time limit stops a run that takes too long. The stall watchdog stops one that printed nothing new
//   for the stall limit: a programmer that stopped answering (unplugged, lost power), for which avrdude may
//   wait much longer than the time limit, or loop for ever. A chip erase prints nothing until it is done:
//   from avrdude's "erasing chip" until it begins to write, a flash has a stall limit of its own.
// - A run that keeps its input open talks with the caller: avrdude writes its EEPROM reads onto its
//   standard output and waits on its standard input for what to write. readArrived() says that the first
//   read came whole (reads() holds it); readLate() that avrdude said it wrote that read ("writing output
//   file") and it has not come within the read grace: an avrdude that keeps its output back until it
//   ends. The caller answers with writeInput() and closeInput().
// - cancel() ends the run as cancelled. avrdude is killed, except where it ends by itself without writing
//   anything: its input was closed empty, or it waits on its input for what to write (the input is then
//   closed empty). A killed avrdude may leave a programmer holding the unit in reset.
class AvrdudeSession : public QObject {
    Q_OBJECT

  public:
    struct Limits {
        int timeoutMs = 0; // the whole run; 0: none
        int stallMs = 0;   // nothing new from avrdude; 0: none
        // A flash: the stall limit while avrdude erases the chip (0: none).
        std::optional<int> eraseStallMs;
        // A run that keeps its input open: how long its read may lag behind "writing output file".
        int readGraceMs = 0;
    };

    // Runs avrdude through `runner`, which it takes over as a child.
    explicit AvrdudeSession(ProcessRunner* runner, QObject* parent = nullptr);

    // Starts a run of command's program with the arguments for these -U operations (none: a connection
    // and the chip's signature only). Reports progress(Bar::None, 0) first.
    void start(const AvrdudeCommand& command, const std::vector<std::string>& operations,
               const Limits& limits, bool keepInputOpen = false);
    // A run that keeps its input open: hands avrdude data on its standard input, or closes that input.
    void writeInput(const QByteArray& data);
    void closeInput();
    void cancel();

    // What avrdude printed in the last run, and its progress; kept after the run ended.
    const AvrdudeOutput& output() const { return m_output; }
    // A run that keeps its input open: the reads avrdude wrote onto its standard output.
    const HexReadStream& reads() const { return m_reads; }
    // Whether avrdude said in the last run that it erases the chip.
    bool chipEraseBegun() const { return m_chipEraseBegun; }

  signals:
    // A progress bar of avrdude's began or moved (Bar::None: the run started).
    void progress(kq::AvrdudeOutput::Bar bar, int percent);
    // avrdude's messages as they arrive.
    void outputReceived(const QString& text);
    void readArrived();
    void readLate();
    void ended(const kq::AvrdudeRunEnd& end);

  private:
    // The standard input of the run: closed at its start (NotKept), open, closed without data, or given
    // what to write.
    enum class Input { NotKept, Open, ClosedEmpty, Given };

    void onMessages(const QByteArray& data);
    void onData(const QByteArray& data);
    void onFinished(int exitCode, bool crashed);
    void onFailedToStart(const QString& reason);
    void onTimeout();
    void onStall();
    void onReadGraceOver();
    // Something new came from avrdude: the stall limit starts again.
    void watchForStall();
    // avrdude said it wrote its read onto its output.
    bool saidReadWritten() const;
    // The run is over: no timer may stop it any more.
    void stopWatching();

    ProcessRunner* m_runner;
    QTimer m_timeout;
    QTimer m_stall;
    QTimer m_readGrace;
    Limits m_limits;
    AvrdudeOutput m_output;
    HexReadStream m_reads;
    Input m_input = Input::NotKept;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_stalled = false;
    bool m_chipEraseBegun = false;
};

} // namespace kq
