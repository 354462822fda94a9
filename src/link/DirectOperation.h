#pragma once

#include "AvrdudeOutput.h"
#include "AvrdudeRunEnd.h"
#include "AvrdudeSession.h"
#include "LinkResult.h"
#include "LinkSettings.h"
#include "image/HexFile.h"
#include "image/Status.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

namespace kq {

class DirectDeviceLink;
struct EditorDocument;

// One operation of the DirectDeviceLink (a read, a send, ...): it starts avrdude runs on the link's
// session one after the other, makes the next step or the result of how each ended, and places avrdude's
// progress bars on the operation's. The link runs one operation at a time and hands it the session's
// reports; the operation ends with one finish().
class DirectOperation {
  public:
    DirectOperation(DirectDeviceLink& link, DeviceOperation operation);
    virtual ~DirectOperation() = default;
    DirectOperation(const DirectOperation&) = delete;
    DirectOperation& operator=(const DirectOperation&) = delete;

    virtual void start() = 0;
    // The session's reports of the running avrdude.
    void barMoved(AvrdudeOutput::Bar bar, int barPercent);
    void runEnded(const AvrdudeRunEnd& end);
    virtual void readArrived() {}
    virtual void readLate() {}

  protected:
    using Bar = AvrdudeOutput::Bar;

    // Where one of avrdude's bars lies on the operation's: its 0..100 % runs from `from` to `to`.
    struct BarRange {
        Bar bar;
        int from;
        int to;
    };
    // The operation's percent for a bar at barPercent; where the first range begins for Bar::None or a
    // bar the ranges do not hold.
    static int percentIn(const std::vector<BarRange>& ranges, Bar bar, int barPercent);

    // A run that started has ended (a run that could not be started ends the operation before this).
    virtual void ended(const AvrdudeRunEnd& end) = 0;
    // The operation's percent, and the caption, for a bar of the running step.
    virtual int overallPercent(Bar bar, int barPercent) const = 0;
    virtual QString caption(Bar bar) const;

    EditorDocument& document() const;
    HexImage& image() const;
    Profile profile() const;
    const LinkSettings& settings() const;
    AvrdudeSession& session() const;
    const AvrdudeOutput& output() const { return session().output(); }
    // Whether avrdude began writing in its last run: its output shows a write's bar or the read-back after
    // it.
    bool avrdudeWrote() const;

    // The limits of a run: the settings' stall limit and read grace, and this time limit.
    AvrdudeSession::Limits limits(int timeoutMs) const;
    void run(const std::vector<std::string>& operations, const AvrdudeSession::Limits& limits,
             bool keepInputOpen = false);

    // The transfer file temp.hex, made ready for a read (see DeviceLink::prepareReadTransfer); a run that
    // reads the EEPROM into it; and the image that run wrote there (an error tells what is wrong with it).
    QString transferPath() const;
    Status prepareReadTransfer();
    void readIntoTransferFile(int timeoutMs);
    HexReadResult readTransfer() const;
    // The unit's EEPROM as the operation's first read found it, for LinkResult::unitImage.
    void unitWasRead(const HexImage& image);

    LinkResult failed(const std::string& message) const;
    LinkResult cancelledWith(const std::string& message) const;
    // headline, then the advice for the failure, then avrdude's own lines about it (or its exit status).
    std::string failureText(const std::string& headline, const AvrdudeRunEnd& end) const;

    // Ends the operation with avrdude's output, and for a success the progress bar at its end.
    void finish(LinkResult result);
    // Ends the operation when no avrdude ran for it: nothing was started, or avrdude could not be.
    void finishWithoutAvrdude(LinkResult result);

  private:
    DirectDeviceLink& m_link;
    DeviceOperation m_operation;
    QDateTime m_since; // when the last run started
};

} // namespace kq
