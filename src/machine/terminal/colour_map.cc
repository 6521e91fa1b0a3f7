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
constexpr int kGrey = 7;
// A monochrome display underlines the foreground that is blue on a colour one.
constexpr int kUnderlined = 1;

}  // namespace

// Each (foreground, background) the terminal can show gets a colour pair of its own. Pair 0
// stays the terminal's own colours, so that the area beyond the 80x25 screen keeps them,
// when there is a pair to spare; a terminal with exactly as many pairs as combinations (8
// colours and 64 pairs: xterm, linux, screen) has none, and there pair 0 is made grey on
// black, the plain text colour.
void ColourMap::setup(bool colour) {
  depth_ = Depth::kNone;
  if (!colour || !has_colors() || start_color() == ERR) return;
  bool sixteen = COLORS >= kForegrounds && COLOR_PAIRS > kForegrounds * kBackgrounds;
  foregrounds_ = sixteen ? kForegrounds : kBright;
  const int combinations = foregrounds_ * kBackgrounds;
  if (COLORS < kBright || COLOR_PAIRS < combinations) return;
  const bool spare_pair = COLOR_PAIRS > combinations;
  if (spare_pair) use_default_colors();
  else assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  short next = 1;
  for (int bg = 0; bg < kBackgrounds; ++bg) {
    for (int fg = 0; fg < foregrounds_; ++fg) {
      short& pair = pairs_[static_cast<std::size_t>(bg * foregrounds_ + fg)];
      if (!spare_pair && fg == kGrey && bg == 0) {
        pair = 0;
        continue;
      }
      pair = next++;
      short colour = static_cast<short>(kPcColour[fg % kBright] + (fg >= kBright ? kBright : 0));
      init_pair(pair, colour, kPcColour[bg]);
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
      style.pair = pairs_[static_cast<std::size_t>(bg * foregrounds_ + fg)];
      break;
    case Depth::kEight:
      style.pair = pairs_[static_cast<std::size_t>(bg * foregrounds_ + fg % kBright)];
      if (fg >= kBright) style.attrs |= A_BOLD;
      break;
    case Depth::kNone:
      if (fg >= kBright) style.attrs |= A_BOLD;
      if (bg != 0) style.attrs |= A_REVERSE;
      if (bg == 0 && fg % kBright == kUnderlined) style.attrs |= A_UNDERLINE;
      style.hidden = bg == 0 && fg == 0;
      break;
  }
  return style;
}

}  // namespace qb::machine
