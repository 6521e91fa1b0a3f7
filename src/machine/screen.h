#pragma once
// The 80x25 text screen: cells of a CP437 character and an attribute byte, and the cursor.
#include <array>
#include <cstdint>
#include <string>

namespace qb::machine {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1;  // 1..25
  int col = 1;  // 1..80, or 81 while a wrap is pending after the last column
  bool visible = true;
  int start_line = 6;  // cursor shape: scan lines
  int end_line = 7;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCells = kRows * kCols;
  using Cells = std::array<Cell, kCells>;

  Screen() { clear(0x07); }

  // Rows and columns count from 1.
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  void put(int row, int col, Cell cell);
  Cells& cells() { return cells_; }
  const Cells& cells() const { return cells_; }
  void mark_changed() { ++version_; }

  void clear(std::uint8_t attr);
  // Scrolls the window up by `lines` (0 blanks it), filling with `attr`.
  void scroll_up(int top, int left, int bottom, int right, int lines, std::uint8_t attr);

  Cursor cursor;
  int video_mode = 3;     // 3 colour text, 7 monochrome text
  bool display_on = true;  // the adapter's display enable bit

  // Bumped on every change so a front end redraws only when something changed.
  std::uint64_t version() const { return version_; }

  // The row's characters as UTF-8 (80 characters), and its attributes as 160 hex digits.
  std::string row_text(int row) const;
  std::string row_attributes(int row) const;
  // The text from (row, col) of the given length, as CP437 bytes.
  std::string text_at(int row, int col, int length) const;
  // All 25 rows, each ending in a newline.
  std::string to_string() const;

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  Cells cells_{};
  std::uint64_t version_ = 0;
};

}  // namespace qb::machine
