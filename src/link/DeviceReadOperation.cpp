/*
 * Reads the unit's EEPROM in one avrdude run and makes a result of the image. start() prepares the
 * transfer file and starts the run, ended() sorts out cancellation, failure and an unusable file,
 * and resultOf() gets an image only after all three are ruled out. A derived operation can supply
 * other words and its own resultOf() and keep the rest.
 */
#include "DeviceReadOperation.h"

#include "DeviceRead.h"

namespace kq {

DeviceReadOperation::DeviceReadOperation(DirectDeviceLink& link)
    : DeviceReadOperation(link, DeviceOperation::Read,
                          {"Reading from the KQ", "Nothing was changed in the editor."}) {}

DeviceReadOperation::DeviceReadOperation(DirectDeviceLink& link, DeviceOperation operation, Words words)
    : DirectOperation(link, operation), m_words(words) {}

void DeviceReadOperation::start() {
    const std::string doing = m_words.doing;
    const Status status = prepareReadTransfer();
    if (!status.ok()) {
        // No run was started, so the result goes out without avrdude output.
        finishWithoutAvrdude(failed(doing + " failed. " + status.message()));
        return;
    }
    readIntoTransferFile(settings().readTimeoutMs);
}

void DeviceReadOperation::ended(const AvrdudeRunEnd& end) {
    const std::string doing = m_words.doing;
    const std::string nothingChanged = m_words.nothingChanged;
    // Asked before succeeded(), so that a cancelled run gets the cancellation message and not a
    // failure text.
    if (end.cancelled()) {
        finish(cancelledWith(doing + " was cancelled. " + nothingChanged));
        return;
    }
    if (!end.succeeded()) {
        finish(failed(failureText(doing + " failed. " + nothingChanged, end)));
        return;
    }
    // A successful exit is not enough: the file must also exist, be fresh and parse.
    HexReadResult read = readTransfer();
    if (!read.status.ok()) {
        finish(failed(doing + " failed: " + read.status.message() + " " + nothingChanged));
        return;
    }
    finish(resultOf(std::move(read.image)));
}

int DeviceReadOperation::overallPercent(Bar bar, int barPercent) const {
    // The signature check takes the first 5 percent and the EEPROM read the rest: a reading bar at
    // 40 gives 5 + 95 * 40 / 100 = 43.
    static const std::vector<BarRange> read{{Bar::Signature, 0, 5}, {Bar::Reading, 5, 100}};
    return percentIn(read, bar, barPercent);
}

LinkResult DeviceReadOperation::resultOf(HexImage unitImage) {
    return finishDeviceRead(std::move(unitImage), image(), document());
}

} // namespace kq
