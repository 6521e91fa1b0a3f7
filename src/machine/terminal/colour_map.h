#pragma once
// The screen's attribute bytes shown in the terminal's colours: bits 0-3 foreground 0..15,
// bits 4-6 background 0..7, bit 7 blink.
#include <array>
#include <cstdint>

namespace qb::machine {

// How one cell is drawn: the terminal library's video attributes and colour pair.
struct CellStyle {
  unsigned attrs = 0;
  short pair = 0;
};

class ColourMap {
 public:
  // Allocates the colour pairs, once; needs the terminal library started. On a terminal
  // with fewer than 16 colours the bright foregrounds are shown bold, and on one without
  // colour, bright as bold and any background as reverse video.
  void setup();
  CellStyle style(std::uint8_t attribute) const;
  // True when the terminal shows at least eight colours.
  bool has_colour() const { return depth_ != Depth::kNone; }

 private:
  enum class Depth { kNone, kEight, kSixteen };
  Depth depth_ = Depth::kNone;
  int foregrounds_ = 16;
  std::array<short, 16 * 8> pairs_{};  // by background * foregrounds_ + foreground
};

}  // namespace qb::machine
