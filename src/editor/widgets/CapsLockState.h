#pragma once

#include <optional>

namespace kq {

// Whether Caps Lock is on. The toolkit leaves it out of a mouse event's modifiers, so the drop of a grid
// button asks the platform here; tests set the answer instead.
class CapsLockState {
  public:
    static bool isOn();
    // Makes isOn() answer `on` until reset with std::nullopt.
    static void setForTesting(std::optional<bool> on);

  private:
    static bool platformIsOn();
    static inline std::optional<bool> s_forTesting;
};

} // namespace kq
