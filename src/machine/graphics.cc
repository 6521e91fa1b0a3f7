/*
 * Draws on a plane of colour numbers laid over the text screen, whose cells, cursor and mode are
 * saved on entry and put back by text_mode. The shapes all reach the plane through plot, which
 * clips and masks; each then sets drawn_ and raises version_. A plane with drawing on it is handed
 * to pictures when the mode is set again or left. Colour numbers become screen colours only in
 * colour_number.
 */
#include "machine/graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/glyphs.h"

namespace qb::machine {
namespace {

constexpr double kFullCircle = 6.283185307179586;

// Colours 1-3 of the two palettes.
constexpr std::array<std::array<int, 3>, 2> kPalettes = {{
    {pc_colour::kGreen, pc_colour::kRed, pc_colour::kBrown},
    {pc_colour::kCyan, pc_colour::kMagenta, pc_colour::kWhite},
}};

bool inside(int x, int y) { return x >= 0 && x < Graphics::kWidth && y >= 0 && y < Graphics::kHeight; }
std::size_t pixel_index(int x, int y) { return static_cast<std::size_t>(y) * Graphics::kWidth + static_cast<std::size_t>(x); }

}  // namespace

// When graphics is already active the saved text screen is left alone; saving again would
// overwrite it with the state held during graphics. The old picture is written first, while its
// pixels, palette and caption still stand.
void Graphics::set_mode(int background, int palette) {
  if (active_) {
    finish_picture();
  } else {
    saved_cells_ = screen_.cells();
    saved_cursor_ = screen_.cursor;
    saved_mode_ = screen_.video_mode;
  }
  active_ = true;
  drawn_ = false;
  caption_.clear();
  background_ = background & 0x0F;
  palette_ = palette == 0 ? 0 : 1;
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});  // a plane not yet made is blank
  text_.fill(GraphicsText{});
  screen_.video_mode = kMode;
  screen_.mark_changed();
  ++version_;
}

void Graphics::text_mode() {
  if (!active_) return;
  finish_picture();
  active_ = false;
  screen_.cells() = saved_cells_;
  screen_.cursor = saved_cursor_;
  screen_.video_mode = saved_mode_;
  screen_.mark_changed();
  ++version_;
}

// Clearing drawn_ keeps the same picture from being written twice, and a plane nobody drew on is
// not written at all.
void Graphics::finish_picture() {
  if (drawn_) pictures.write(*this, caption_);
  drawn_ = false;
}

// The pixels are allocated at the first need, so code that reads pixels_ directly must call this
// first or test for empty.
std::vector<std::uint8_t>& Graphics::plane() {
  if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  return pixels_;
}

// Points off the plane are dropped here, so callers may pass any coordinates. Neither drawn_ nor
// version_ is touched; the calling shape does that once at its end.
void Graphics::plot(int x, int y, int colour) {
  if (!inside(x, y)) return;
  plane()[pixel_index(x, y)] = static_cast<std::uint8_t>(colour & (kColours - 1));
}

void Graphics::point(int x, int y, int colour) {
  plot(x, y, colour);
  drawn_ = true;
  ++version_;
}

void Graphics::line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham: every step moves to one of the eight neighbours, so the line is connected.
  const int dx = std::abs(x2 - x1);
  // Kept negative, so error weighs both axes in one number. From (0,0) to (3,1) dx is 3, dy is -1
  // and error starts at 2; the pixels are (0,0), (1,0), (2,1), (3,1).
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    plot(x, y, colour);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  drawn_ = true;
  ++version_;
}

// Corners may come in either order. A box wholly off the plane ends up with left above right, or
// top above bottom, and paints nothing.
void Graphics::box(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) plot(x, y, colour);
  drawn_ = true;
  ++version_;
}

// The sine is subtracted because y grows downwards: a quarter turn from angle 0 points up.
std::array<int, 2> Graphics::arc_point(int cx, int cy, double rx, double ry, double angle) {
  return {cx + static_cast<int>(std::lround(rx * std::cos(angle))),
          cy - static_cast<int>(std::lround(ry * std::sin(angle)))};
}

void Graphics::arc(int cx, int cy, double rx, double ry, double start, double end, int colour) {
  while (end < start) end += kFullCircle;
  // Steps of at most half a pixel along the curve, each joined to the last by a line, so
  // the arc has no gaps.
  const double span = end - start;
  // Radius 10 over a full circle gives 125.7, so 126 steps. At least one step keeps the division
  // below from being by zero when the span or both radii are 0.
  const int steps = std::max(1, static_cast<int>(std::ceil(span * std::max(std::abs(rx), std::abs(ry)) * 2)));
  std::array<int, 2> from = arc_point(cx, cy, rx, ry, start);
  const std::array<int, 2> first = from;
  for (int i = 1; i <= steps; ++i) {
    std::array<int, 2> to = arc_point(cx, cy, rx, ry, start + span * i / steps);
    line(from[0], from[1], to[0], to[1], colour);
    from = to;
  }
  // Both ends are joined to the centre, which makes the arc a pie slice; from now holds the end
  // point.
  line(cx, cy, first[0], first[1], colour);
  line(cx, cy, from[0], from[1], colour);
}

void Graphics::fill(int x, int y, int colour, int border) {
  if (!inside(x, y) || pixel(x, y) == border) return;
  // The call to plane() also makes the pixels that open reads directly. The seen marks are what
  // ends the fill: paint that differs from the border would otherwise leave its pixels open for
  // ever.
  std::vector<bool> seen(plane().size(), false);
  auto open = [&](int px, int py) {
    return inside(px, py) && !seen[pixel_index(px, py)] && pixels_[pixel_index(px, py)] != border;
  };
  // Scan lines: take the run through a seed, paint it, and seed the open runs above and
  // below it. Only the four direct neighbours connect, so a diagonal step of the border
  // holds the paint as well as a straight one.
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Another run may have painted this seed since it was pushed.
    if (!open(sx, sy)) continue;
    int left = sx;
    int right = sx;
    while (open(left - 1, sy)) --left;
    while (open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[pixel_index(px, sy)] = true;
      plot(px, sy, colour);
    }
    for (int ny : {sy - 1, sy + 1}) {
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        bool o = open(px, ny);
        // One seed for each open stretch is enough, as it widens both ways when taken. Under a run
        // from 3 to 9 with 6 closed, the seeds are 3 and 7.
        if (o && !in_run) seeds.emplace_back(px, ny);
        in_run = o;
      }
    }
  }
  drawn_ = true;
  ++version_;
}

// Rows and columns count from 1. Characters left of column 1 are skipped and those past the last
// column cut, with no wrap: "ABCD" at column -1 shows "CD" from column 1. The whole cell is
// painted, unlit pixels with colour 0.
void Graphics::text(int row, int col, std::string_view text, int colour, TextAnchor anchor) {
  if (row < 1 || row > kTextRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 1) continue;
    if (c > kTextColumns) break;
    const auto ch = static_cast<std::uint8_t>(text[i]);
    const Glyph& g = glyph(ch);
    const int x0 = (c - 1) * kGlyphSize;
    const int y0 = (row - 1) * kGlyphSize;
    for (int gy = 0; gy < kGlyphSize; ++gy)
      for (int gx = 0; gx < kGlyphSize; ++gx)
        plot(x0 + gx, y0 + gy, (g[static_cast<std::size_t>(gy)] & (0x80 >> gx)) ? colour : 0);
    // The character is kept beside its pixels for text_at; shapes drawn over it later do not
    // remove it.
    text_[static_cast<std::size_t>((row - 1) * kTextColumns + (c - 1))] = GraphicsText{ch, colour & (kColours - 1), anchor, true};
  }
  drawn_ = true;
  ++version_;
}

int Graphics::pixel(int x, int y) const { return inside(x, y) && !pixels_.empty() ? pixels_[pixel_index(x, y)] : 0; }

// Colour 0 is the background and the rest index the palette from 1, so colour 2 in palette 1 is
// magenta.
int Graphics::colour_number(int colour) const {
  colour &= kColours - 1;
  if (colour == 0) return background_;
  return kPalettes[static_cast<std::size_t>(palette_)][static_cast<std::size_t>(colour - 1)];
}

const GraphicsText& Graphics::text_at(int row, int col) const {
  // Static, so the reference returned for a place off the grid stays valid.
  static const GraphicsText kNone{};
  if (row < 1 || row > kTextRows || col < 1 || col > kTextColumns) return kNone;
  return text_[static_cast<std::size_t>((row - 1) * kTextColumns + (col - 1))];
}

}  // namespace qb::machine
