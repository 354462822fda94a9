#include "Profile.h"

#include <cstdlib>

namespace kq {

std::optional<Profile> profileFromName(std::string_view name) {
    if (name == "windows") {
        return Profile::Windows;
    }
    if (name == "macos") {
        return Profile::MacOS;
    }
    return std::nullopt;
}

std::string_view profileName(Profile profile) {
    return profile == Profile::MacOS ? "macos" : "windows";
}

Profile detectProfile() {
    if (const char* env = std::getenv("KQ_PROFILE")) {
        if (auto p = profileFromName(env)) {
            return *p;
        }
    }
#ifdef __APPLE__
    return Profile::MacOS;
#else
    return Profile::Windows;
#endif
}

} // namespace kq
