#include "machine/terminal/final_screen_text.h"

namespace qb::machine {

std::string final_screen_text(const Screen& screen) {
  std::string out;
  std::size_t kept = 0;  // the length of `out` up to the last row with text
  for (int r = 1; r <= Screen::kRows; ++r) {
    std::string row = screen.row_text(r);
    row.erase(row.find_last_not_of(' ') + 1);
    out += row;
    out += '\n';
    if (!row.empty()) kept = out.size();
  }
  out.resize(kept);
  return out;
}

}  // namespace qb::machine
