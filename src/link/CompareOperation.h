#pragma once

#include "DeviceReadOperation.h"

namespace kq {

// A comparison: the unit's EEPROM is read as for a read, and the settings that differ from the editor's
// are listed (LinkResult::differences); nothing changes in the editor or the unit.
class CompareOperation : public DeviceReadOperation {
  public:
    explicit CompareOperation(DirectDeviceLink& link);

  protected:
    QString caption(Bar bar) const override;
    LinkResult resultOf(HexImage unitImage) override;
};

} // namespace kq
