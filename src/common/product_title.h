#pragma once
// The product title that heads the title screen, the main menu and every program's screens.
#include <string_view>

namespace qb::common {

inline constexpr std::string_view kProductTitle = "*** QUILLBOOK ***";

}  // namespace qb::common
