#pragma once

#include "DirectOperation.h"

namespace kq {

// A connection test: avrdude connects and reads the chip's signature.
class ConnectionTestOperation : public DirectOperation {
  public:
    explicit ConnectionTestOperation(DirectDeviceLink& link);

    void start() override;

  protected:
    void ended(const AvrdudeRunEnd& end) override;
    int overallPercent(Bar bar, int barPercent) const override;
};

} // namespace kq
