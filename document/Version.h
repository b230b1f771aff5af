// The program's version, as the About box and "zorp --version" give it.
#pragma once

namespace zorp {

constexpr const char* ZorpVersion = "1.0";
constexpr const char* ZorpReleaseDate = "2026-12-21";

}  // namespace zorp
