#pragma once

namespace kq {

// The maker's web site: the web button's caption and the base of the links to it.
inline constexpr const char* kMakerSiteCaption = "www.plimo.nl";
inline constexpr const char* kMakerSiteUrl = "https://www.plimo.nl";

} // namespace kq
