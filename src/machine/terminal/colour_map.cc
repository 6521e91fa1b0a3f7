#include "machine/terminal/colour_map.h"

#include <array>

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

static_assert(sizeof(attr_t) <= sizeof(unsigned));

// The PC's colour order (black, blue, green, cyan, red, magenta, brown, grey) against the
// terminal's (ANSI: black, red, green, yellow, blue, magenta, cyan, white): blue and red,
// cyan and brown trade places.
constexpr std::array<short, 8> kPcColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,
                                            COLOR_CYAN,  COLOR_RED,     COLOR_MAGENTA,
                                            COLOR_YELLOW, COLOR_WHITE};
constexpr int kBright = 8;
constexpr int kForegrounds = 16;
constexpr int kBackgrounds = 8;

// Pair 0 stays the terminal's own colours; the cells use pairs 1.. of (background,
// foreground).
short pair_number(int fg, int bg, int foregrounds) {
  return static_cast<short>(1 + bg * foregrounds + fg);
}

}  // namespace

void ColourMap::setup() {
  depth_ = Depth::kNone;
  if (!has_colors() || start_color() == ERR) return;
  use_default_colors();  // the area beyond the 80x25 screen keeps the terminal's colours
  bool sixteen = COLORS >= kForegrounds && COLOR_PAIRS > kForegrounds * kBackgrounds;
  int foregrounds = sixteen ? kForegrounds : kBright;
  if (COLORS < kBright || COLOR_PAIRS <= foregrounds * kBackgrounds) return;
  for (int bg = 0; bg < kBackgrounds; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short colour = static_cast<short>(kPcColour[fg % kBright] + (fg >= kBright ? kBright : 0));
      init_pair(pair_number(fg, bg, foregrounds), colour, kPcColour[bg]);
    }
  }
  depth_ = sixteen ? Depth::kSixteen : Depth::kEight;
}

CellStyle ColourMap::style(std::uint8_t attribute) const {
  int fg = attribute & 0x0F;
  int bg = (attribute >> 4) & 0x07;
  bool blink = (attribute & 0x80) != 0;
  CellStyle style;
  if (blink) style.attrs |= A_BLINK;
  switch (depth_) {
    case Depth::kSixteen:
      style.pair = pair_number(fg, bg, kForegrounds);
      break;
    case Depth::kEight:
      style.pair = pair_number(fg % kBright, bg, kBright);
      if (fg >= kBright) style.attrs |= A_BOLD;
      break;
    case Depth::kNone:
      if (fg >= kBright) style.attrs |= A_BOLD;
      if (bg != 0) style.attrs |= A_REVERSE;
      break;
  }
  return style;
}

}  // namespace qb::machine
