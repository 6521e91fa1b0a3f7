#pragma once
// The help files QBK1.HLP and QBK2.HLP as compiled into the program.
#include <string_view>

namespace qb::app {
// The bytes of the help file of program disk 1 or 2.
std::string_view embedded_help_file(int disk);
}  // namespace qb::app
