#pragma once

namespace kq {

// A widget out of sight stands at this x, left of everything its parent shows; moving it back to its own x
// shows it again.
inline constexpr int kHiddenX = -1000;

} // namespace kq
