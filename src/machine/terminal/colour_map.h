#pragma once
// The screen's attribute bytes shown in the terminal's colours: bits 0-3 foreground 0..15,
// bits 4-6 background 0..7, bit 7 blink.
#include <array>
#include <cstdint>

namespace qb::machine {

// How one cell is drawn: the terminal library's video attributes and colour pair, and
// whether its character is hidden (black on black).
struct CellStyle {
  unsigned attrs = 0;
  short pair = 0;
  bool hidden = false;
};

class ColourMap {
 public:
  // Allocates the colour pairs, once; needs the terminal library started. On a terminal
  // with fewer than 16 colours the bright foregrounds are shown bold. Without colour (a
  // terminal that has none, or `colour` false for NO_COLOR, when no colour is even asked
  // for) the attributes are shown as a monochrome display shows them, with video
  // attributes alone: a background as reverse video, a bright foreground bold, blue on
  // black underlined, blink blinking, black on black hidden.
  void setup(bool colour = true);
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
