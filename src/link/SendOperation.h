#pragma once

#include "DirectOperation.h"
#include "EepromChanges.h"

#include <cstdint>
#include <vector>

namespace kq {

// A send: the document is encoded into the image, and one avrdude session reads the unit's EEPROM onto its
// standard output, then waits on its standard input for what to write, writes and verifies that, and reads
// the whole EEPROM back onto its output. The editor compares the first read with the image and hands
// avrdude only the EEPROM pages that differ (every page with LinkSettings::writeAllSettings); nothing
// differs: it closes avrdude's input empty, and avrdude ends without writing. The firmware version bytes
// belong to the unit's firmware: the unit's are kept in what is written. Only a read-back equal to what was
// sent is success. An avrdude that keeps its output back until it ends is given an empty input too; its
// read then arrives at its end, and a second run writes from a file (temp-changes.hex) and reads the EEPROM
// back into temp.hex.
class SendOperation : public DirectOperation {
  public:
    explicit SendOperation(DirectDeviceLink& link);

    void start() override;
    // The session's first read arrived: hands avrdude the pages that differ, or closes its input empty.
    void readArrived() override;
    // avrdude said it wrote its read, and it has not come: its input is closed empty, and the read will
    // arrive when it ends.
    void readLate() override;

  protected:
    void ended(const AvrdudeRunEnd& end) override;
    int overallPercent(Bar bar, int barPercent) const override;
    QString caption(Bar bar) const override;

  private:
    // Session: the one run that reads, writes and reads back; SecondRun: the write and read-back after a
    // session whose read arrived only at its end.
    enum class Step { Session, SecondRun };
    // What the session was answered: nothing yet (its read is awaited), the changed pages, or an empty
    // input because the unit holds the settings, its read cannot be used, or the read was late.
    enum class Answer { Awaited, Written, NothingToWrite, Refused, Late };

    void sessionEnded(const AvrdudeRunEnd& end);
    // What to write into a unit that holds `unit`. The unit's firmware version bytes become those of what
    // is sent, and so of what the read-back is checked against.
    EepromChanges changesFor(const HexImage& unit);
    void startSecondRun(const HexImage& unit);
    // Only a unit that holds, byte for byte, what the editor sends has been sent the settings.
    void finishChecked(const HexReadResult& readBack);
    LinkResult alreadyHeld() const;
    // A write that avrdude ended with an error: what the unit may hold now.
    LinkResult writeFailure(const AvrdudeRunEnd& end) const;
    LinkResult cancelledResult() const;
    // The temp-changes.hex file that holds the pages the second run writes.
    QString changesPath() const;

    Step m_step = Step::Session;
    Answer m_answer = Answer::Awaited;
    std::string m_refusal; // Answer::Refused: why the read cannot be used
    bool m_writeAll = false;
    std::vector<std::uint8_t> m_wanted; // the EEPROM the editor sends
    int m_changedBytes = 0;
};

} // namespace kq
