#pragma once

#include "DirectOperation.h"

namespace kq {

// A read: an earlier temp.hex is moved aside, avrdude reads the unit's EEPROM into temp.hex, and that file
// is decoded into the editor only when avrdude succeeded and the file is new and whole.
class DeviceReadOperation : public DirectOperation {
  public:
    explicit DeviceReadOperation(DirectDeviceLink& link);

    void start() override;

  protected:
    // The words of the messages: what the operation does ("Reading from the KQ"), and what it left alone
    // when it failed ("Nothing was changed in the editor.").
    struct Words {
        const char* doing;
        const char* nothingChanged;
    };

    // An operation that reads the unit in the same way and makes another result of its image.
    DeviceReadOperation(DirectDeviceLink& link, DeviceOperation operation, Words words);

    void ended(const AvrdudeRunEnd& end) override;
    int overallPercent(Bar bar, int barPercent) const override;
    // The result of the image read from the unit.
    virtual LinkResult resultOf(HexImage unitImage);

  private:
    Words m_words;
};

} // namespace kq
