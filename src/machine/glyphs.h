#pragma once
// The 8x8 character cells of text written on the graphics plane.
#include <array>
#include <cstdint>

namespace qb::machine {

inline constexpr int kGlyphSize = 8;

// Eight rows, top first; bit 7 of a row is its leftmost pixel. Every printable ASCII
// character has its own glyph; any other byte shows as a hollow box.
using Glyph = std::array<std::uint8_t, kGlyphSize>;
const Glyph& glyph(std::uint8_t ch);

}  // namespace qb::machine
