#include "CompareOperation.h"

#include "DeviceRead.h"

namespace kq {

CompareOperation::CompareOperation(DirectDeviceLink& link)
    : DeviceReadOperation(link, DeviceOperation::Compare, {"Comparing with the KQ", "Nothing was changed."}) {
}

QString CompareOperation::caption(Bar bar) const {
    return bar == Bar::Reading ? QStringLiteral("Comparing with the KQ") : DeviceReadOperation::caption(bar);
}

LinkResult CompareOperation::resultOf(HexImage unitImage) {
    return compareWithUnit(std::move(unitImage), image(), document(), profile());
}

} // namespace kq
