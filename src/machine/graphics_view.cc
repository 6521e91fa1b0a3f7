/*
 * Turns the 320x200 four-colour plane into an 80x25 text screen, row by row. Each row is drawn
 * twice: first every cell becomes a half block from its pixels, then the runs of text whose glyphs
 * are still whole in the plane are laid over those cells as real characters. The second pass has
 * to follow the first, since it overwrites the blocks that the glyph pixels produced.
 */
#include "machine/graphics_view.h"

#include <array>

#include "machine/glyphs.h"

namespace qb::machine {
namespace {

constexpr int kCellWidth = Graphics::kWidth / Screen::kCols;   // 4
constexpr int kCellHeight = Graphics::kHeight / Screen::kRows;  // 8
constexpr int kHalfHeight = kCellHeight / 2;
constexpr std::uint8_t kUpperHalf = 0xDF;
constexpr std::uint8_t kLowerHalf = 0xDC;
constexpr std::uint8_t kFullBlock = 0xDB;
constexpr int kBright = 8;

std::uint8_t attribute(int fg, int bg) { return static_cast<std::uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F)); }

// The colour 0..3 a half cell shows.
int half_colour(const Graphics& plane, int x0, int y0) {
  // Colour 0 is counted but never compared, so it wins only when the other three counts are zero:
  // 12 background pixels and a 4-pixel line in colour 3 give 3. On a tie the lower colour number
  // stays, because a later one must be strictly greater.
  std::array<int, Graphics::kColours> count{};
  for (int y = y0; y < y0 + kHalfHeight; ++y)
    for (int x = x0; x < x0 + kCellWidth; ++x) ++count[static_cast<std::size_t>(plane.pixel(x, y))];
  int best = 0;
  int best_count = 0;
  for (int c = 1; c < Graphics::kColours; ++c) {
    if (count[static_cast<std::size_t>(c)] > best_count) {
      best = c;
      best_count = count[static_cast<std::size_t>(c)];
    }
  }
  return best;
}

// A cell of two colour numbers, upper and lower. A background can only be 0..7, so the
// bright one of the two is drawn as the block's foreground.
Cell half_block(int upper, int lower) {
  // The attribute keeps three bits for the background. Upper 0 over lower 15 therefore becomes a
  // lower half block with foreground 15 on 0. If both are bright and differ, the lower one loses
  // its bright bit: 15 over 9 gives attribute 1Fh, background 1.
  if (upper == lower) return upper < kBright ? Cell{' ', attribute(upper, upper)} : Cell{kFullBlock, attribute(upper, 0)};
  if (lower < kBright) return Cell{kUpperHalf, attribute(upper, lower)};
  if (upper < kBright) return Cell{kLowerHalf, attribute(lower, upper)};
  return Cell{kUpperHalf, attribute(upper, lower)};
}

// True while a text cell still shows exactly the character written there.
bool text_intact(const Graphics& plane, int row, int col) {
  // The plane is the authority, not the text grid: one pixel drawn over the 8x8 cell in another
  // colour makes the comparison fail, and the cell then stays as half blocks. Rows and columns
  // count from 1, pixels from 0.
  const GraphicsText& t = plane.text_at(row, col);
  if (!t.written) return false;
  const Glyph& g = glyph(t.ch);
  const int x0 = (col - 1) * kGlyphSize;
  const int y0 = (row - 1) * kGlyphSize;
  for (int gy = 0; gy < kGlyphSize; ++gy)
    for (int gx = 0; gx < kGlyphSize; ++gx) {
      int want = (g[static_cast<std::size_t>(gy)] & (0x80 >> gx)) ? t.colour : 0;
      if (plane.pixel(x0 + gx, y0 + gy) != want) return false;
    }
  return true;
}

// Expects `first` to `last` to be intact cells of one anchor, as only the first cell's anchor is
// looked at. Columns 5 to 7 give n = 3 and the span 9 to 14; the characters then start at 9
// (left), 10 (centre) or 12 (right).
void draw_text_run(const Graphics& plane, Screen& view, int row, int first, int last) {
  const int n = last - first + 1;
  const int span_start = 2 * first - 1;
  const int background = plane.colour_number(0);
  // Blanks the whole span first, because the n characters cover only half of it and blocks of the
  // glyphs would show in the rest.
  for (int c = span_start; c < span_start + 2 * n; ++c) view.put(row, c, Cell{' ', attribute(background, background)});
  int start = span_start;
  switch (plane.text_at(row, first).anchor) {
    case TextAnchor::kLeft: break;
    case TextAnchor::kCentre: start += n / 2; break;
    case TextAnchor::kRight: start += n; break;
  }
  for (int i = 0; i < n; ++i) {
    const GraphicsText& t = plane.text_at(row, first + i);
    view.put(row, start + i, Cell{t.ch, attribute(plane.colour_number(t.colour), background)});
  }
}

}  // namespace

Screen graphics_screen(const Graphics& plane) {
  Screen view;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      const int x0 = (c - 1) * kCellWidth;
      const int y0 = (r - 1) * kCellHeight;
      view.put(r, c, half_block(plane.colour_number(half_colour(plane, x0, y0)),
                                plane.colour_number(half_colour(plane, x0, y0 + kHalfHeight))));
    }
    for (int c = 1; c <= Graphics::kTextColumns;) {
      if (!text_intact(plane, r, c)) {
        ++c;
        continue;
      }
      // A run holds the adjacent characters of one anchor.
      int last = c;
      // The column test comes first so that column 41 is never looked up.
      while (last < Graphics::kTextColumns && text_intact(plane, r, last + 1) &&
             plane.text_at(r, last + 1).anchor == plane.text_at(r, c).anchor)
        ++last;
      draw_text_run(plane, view, r, c, last);
      c = last + 1;
    }
  }
  view.cursor.visible = false;
  return view;
}

}  // namespace qb::machine
