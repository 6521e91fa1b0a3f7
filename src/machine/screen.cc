/*
 * Keeps the text screen as one array of cells, row after row, and renders rows or runs of it as
 * strings. Each change made by the methods here bumps version_. Code that writes through cells()
 * must call mark_changed() itself, and cursor moves are not counted.
 */
#include "machine/screen.h"

#include <algorithm>

#include "machine/cp437.h"

namespace qb::machine {

void Screen::put(int row, int col, Cell cell) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  cells_[index(row, col)] = cell;
  ++version_;
}

void Screen::clear(std::uint8_t attr) {
  cells_.fill(Cell{' ', attr});
  ++version_;
}

void Screen::scroll_up(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, 1, kRows);
  left = std::clamp(left, 1, kCols);
  right = std::clamp(right, 1, kCols);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  // Zero, negative or oversized counts become the full height, so every source row falls past the
  // bottom and the whole window is blanked.
  if (lines <= 0 || lines >= height) lines = height;
  // Each row of the window takes the row `lines` below it, or blanks past the bottom.
  const auto width = static_cast<std::ptrdiff_t>(right - left + 1);
  for (int r = top; r <= bottom; ++r) {
    const auto row = cells_.begin() + index(r, left);
    const int from = r + lines;
    if (from <= bottom) std::copy_n(cells_.begin() + index(from, left), width, row);
    else std::fill_n(row, width, Cell{' ', attr});
  }
  ++version_;
}

std::string Screen::row_text(int row) const {
  std::string out;
  for (int c = 1; c <= kCols; ++c) append_utf8(out, cp437_to_unicode(at(row, c).ch));
  return out;
}

std::string Screen::row_attributes(int row) const {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (int c = 1; c <= kCols; ++c) {
    out += hex[at(row, c).attr >> 4];
    out += hex[at(row, c).attr & 15];
  }
  return out;
}

std::string Screen::text_at(int row, int col, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) {
    // Runs on into the next row: from row 1, column 80, i = 1 gives 80 / 80 = 1, so row 2, column
    // 1.
    int r = row + (col - 1 + i) / kCols;
    int c = (col - 1 + i) % kCols + 1;
    if (r > kRows) break;
    out += static_cast<char>(at(r, c).ch);
  }
  return out;
}

std::string Screen::to_string() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += row_text(r);
    out += '\n';
  }
  return out;
}

}  // namespace qb::machine
