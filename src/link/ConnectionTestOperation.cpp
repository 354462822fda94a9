#include "ConnectionTestOperation.h"

namespace kq {

ConnectionTestOperation::ConnectionTestOperation(DirectDeviceLink& link)
    : DirectOperation(link, DeviceOperation::TestConnection) {}

void ConnectionTestOperation::start() {
    run({}, limits(settings().testTimeoutMs));
}

void ConnectionTestOperation::ended(const AvrdudeRunEnd& end) {
    if (end.cancelled()) {
        finish(cancelledWith("The connection test was cancelled."));
        return;
    }
    if (!end.succeeded()) {
        finish(failed(failureText("The connection test failed.", end)));
        return;
    }
    LinkResult result;
    result.operation = DeviceOperation::TestConnection;
    result.outcome = LinkOutcome::Succeeded;
    result.message = "The programmer reaches the KQ.";
    finish(result);
}

int ConnectionTestOperation::overallPercent(Bar bar, int barPercent) const {
    static const std::vector<BarRange> test{{Bar::Signature, 0, 100}};
    return percentIn(test, bar, barPercent);
}

} // namespace kq
