#pragma once
// The colour adapter's 320x200 four-colour graphics mode, drawn in memory: the mode switch
// and the way back to the text screen, and the drawing operations the programs use (point,
// line, filled box, elliptic arc with radius lines, flood fill, text on the 40-column
// grid). Every finished picture is handed to the picture output (see picture_output.h).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/picture_output.h"
#include "machine/screen.h"

namespace qb::machine {

// Colour numbers of the sixteen PC colours used here.
namespace pc_colour {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kWhite = 15;
}

// Where a text keeps its place when a terminal shows it with characters half as wide as
// the grid's: at its first column (a label), centred on its columns (a title) or ending at
// its last column (a figure before an axis).
enum class TextAnchor { kLeft, kCentre, kRight };

// A character written on the graphics text grid, its colour and its text's anchor.
struct GraphicsText {
  std::uint8_t ch = 0;
  int colour = 0;
  TextAnchor anchor = TextAnchor::kLeft;
  bool written = false;
};

class Graphics {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kTextColumns = 40;
  static constexpr int kTextRows = 25;
  static constexpr int kColours = 4;
  // The video mode number of this mode (colour burst on); the text screen is mode 3.
  static constexpr int kMode = 4;

  explicit Graphics(Screen& screen) : screen_(screen) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Switches to the graphics mode with an empty plane: colour 0 shows as `background`
  // (a colour number 0..15), colours 1-3 as palette 0 (green, red, brown) or 1 (cyan,
  // magenta, white). The text screen is kept aside. Set again while in the mode, it ends
  // the picture drawn so far and starts a new one.
  void set_mode(int background, int palette);
  // Back to the 80-column text mode: the picture is finished, and the text screen, its
  // cursor and its mode are as they were when the graphics mode began.
  void text_mode();
  bool active() const { return active_; }
  // What the picture shows, for its file name ("PIE", "BAR-1100"); set after set_mode.
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  // Drawing. Colours are 0..3; pixels outside the plane are not drawn.
  void point(int x, int y, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  // A box filled between two opposite corners, both included.
  void box(int x1, int y1, int x2, int y2, int colour);
  // The arc of the ellipse around (cx, cy) with radii rx and ry from angle `start` to
  // `end` (radians, counter-clockwise from the positive x axis; y grows downward), and a
  // radius line from the centre to each end of the arc. An `end` below `start` goes on
  // through the full circle. The outline is closed: a fill inside it stays inside.
  void arc(int cx, int cy, double rx, double ry, double start, double end, int colour);
  // The point at `angle` on that ellipse, rounded to a pixel.
  static std::array<int, 2> arc_point(int cx, int cy, double rx, double ry, double angle);
  // Paints `colour` from (x, y) over every pixel reached through its four neighbours
  // without crossing a pixel of the colour `border`. Nothing when (x, y) is outside the
  // plane or of the border colour.
  void fill(int x, int y, int colour, int border);
  // Text at text row 1..25 and column 1..40 of the 8x8 grid: each character paints its
  // whole cell, the glyph in `colour` and the rest in colour 0. Text past column 40 is cut.
  void text(int row, int col, std::string_view text, int colour = 3, TextAnchor anchor = TextAnchor::kLeft);
  void text(int row, int col, std::string_view text, TextAnchor anchor) { this->text(row, col, text, 3, anchor); }

  // The colour 0..3 of a pixel; 0 outside the plane.
  int pixel(int x, int y) const;
  // The colour number 0..15 that colour 0..3 shows as.
  int colour_number(int colour) const;
  int background() const { return background_; }
  const GraphicsText& text_at(int row, int col) const;
  // Bumped on every change.
  std::uint64_t version() const { return version_; }

  // Where finished pictures go.
  PictureOutput pictures;

 private:
  void plot(int x, int y, int colour);
  // The pixel plane, made blank when first drawn on.
  std::vector<std::uint8_t>& plane();
  void finish_picture();

  Screen& screen_;
  bool active_ = false;
  bool drawn_ = false;
  int background_ = pc_colour::kBlack;
  int palette_ = 1;
  std::string caption_;
  // Made at the first drawing, so that a run without pictures sets up no plane.
  std::vector<std::uint8_t> pixels_;
  std::array<GraphicsText, kTextRows * kTextColumns> text_{};
  Screen::Cells saved_cells_{};
  Cursor saved_cursor_;
  int saved_mode_ = 3;
  std::uint64_t version_ = 0;
};

}  // namespace qb::machine
