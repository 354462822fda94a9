#pragma once

#include <optional>
#include <string_view>

namespace kq {

// The platform profile: macOS, or every other system ("windows").
enum class Profile { Windows, MacOS };

// The profile of the running system; the environment variable KQ_PROFILE (windows or macos) overrides it.
Profile detectProfile();

std::optional<Profile> profileFromName(std::string_view name);
std::string_view profileName(Profile profile);

} // namespace kq
