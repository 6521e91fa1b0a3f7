#pragma once
// The code page's line drawing and signs on a terminal whose character set is not UTF-8
// (LANG=C, a Latin-1 locale): there they are drawn with the terminal's alternate
// character set (the VT100 line-drawing set, the terminal library's ACS_ names), so that
// boxes and the Enter-key picture still show.
#include <cstdint>
#include <optional>

namespace qb::machine {

// The alternate character set's letter ("q" for a horizontal line) for a code-page byte
// it has a likeness of: every single and double line-drawing character (a double line is
// drawn single), the blocks and shades, the arrows, ±, °, ≤, ≥, π, £ and the bullets.
// Nothing for any other byte.
std::optional<char> alternate_charset_letter(std::uint8_t code_page_byte);

}  // namespace qb::machine
