#pragma once

#include "AvrdudeOutput.h"

#include <string>

namespace kq {

// How one avrdude run of an AvrdudeSession ended.
struct AvrdudeRunEnd {
    enum class Way {
        Succeeded,  // avrdude ended by itself with exit status 0
        Failed,     // see failure
        Cancelled,  // AvrdudeSession::cancel() came during the run, however avrdude ended
        NotStarted, // the program could not be started (startError)
    };

    Way way = Way::Succeeded;
    // Failed: why, as far as known: Stalled or TimedOut (the session stopped avrdude), Crashed, or what
    // avrdude's output tells (Unknown when it tells nothing). NotStarted: NotInstalled.
    AvrdudeFailure failure = AvrdudeFailure::Unknown;
    int exitCode = 0;
    bool crashed = false;
    std::string startError; // NotStarted: the system's reason

    bool succeeded() const { return way == Way::Succeeded; }
    bool cancelled() const { return way == Way::Cancelled; }
    // Whether avrdude ended by itself with exit status 0: a cancel that came as it did stopped nothing.
    bool exitedCleanly() const { return !crashed && exitCode == 0; }
};

} // namespace kq
