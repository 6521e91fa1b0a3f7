#pragma once
// Writing a whole buffer to a file descriptor, through short writes and interruptions.
#include <string_view>

namespace qb::machine {

// False when the descriptor took less than all of it (errno says why).
bool write_all(int fd, std::string_view bytes);

}  // namespace qb::machine
