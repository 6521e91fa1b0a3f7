/*
 * Applies display requests to the Screen it refers to and writes text at the cursor. print feeds
 * put_char, which acts on the control codes 7, 10, 12 and 13 and hands other bytes to write_chars,
 * where the hook may alter the request before the cells change. write_chars leaves the cursor
 * alone, so put_char moves it.
 */
#include "machine/video.h"

#include <algorithm>

namespace qb::machine {

void Video::set_mode(int mode) {
  screen_.video_mode = mode == 7 ? 7 : 3;
  screen_.clear(0x07);
  screen_.cursor = Cursor{};
  screen_.mark_changed();
}

void Video::set_cursor(int row, int col) {
  screen_.cursor.row = std::clamp(row, 1, Screen::kRows);
  screen_.cursor.col = std::clamp(col, 1, Screen::kCols);
  screen_.mark_changed();
}

void Video::set_cursor_visible(bool visible) {
  screen_.cursor.visible = visible;
  screen_.mark_changed();
}

void Video::set_cursor_shape(int start_line, int end_line) {
  screen_.cursor.start_line = start_line;
  screen_.cursor.end_line = end_line;
  screen_.mark_changed();
}

// A start line of 32 or more also hides the cursor, even when visible is set.
bool Video::cursor_shown() const {
  const Cursor& c = screen_.cursor;
  return c.visible && c.start_line <= c.end_line && c.start_line < 32;
}

void Video::write_chars(CharRequest request) {
  if (hook_) hook_(request);
  int row = screen_.cursor.row;
  // put_char can leave the column at 81; a request made then starts in column 80.
  int col = std::min(screen_.cursor.col, Screen::kCols);
  for (int i = 0; i < request.count; ++i) {
    // Runs on into the next rows: from row 5, column 79, a count of 4 fills columns 79 and 80,
    // then 1 and 2 of row 6.
    int r = row + (col - 1 + i) / Screen::kCols;
    int c = (col - 1 + i) % Screen::kCols + 1;
    if (r > Screen::kRows) break;
    Cell cell = screen_.at(r, c);
    cell.ch = request.ch;
    if (request.function == 0x09) cell.attr = request.attr;
    screen_.put(r, c, cell);
  }
}

void Video::scroll_window(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  screen_.scroll_up(top, left, bottom, right, lines, attr);
}

void Video::set_display(bool on) {
  screen_.display_on = on;
  screen_.mark_changed();
}

void Video::line_feed() {
  Cursor& c = screen_.cursor;
  if (c.row < Screen::kRows - 1) {
    ++c.row;
  } else if (c.row == Screen::kRows - 1) {
    // Rows 1..24 are the text window; row 25 keeps the key legend.
    screen_.scroll_up(1, 1, Screen::kRows - 1, Screen::kCols, 1, text_attribute);
  } else {
    screen_.scroll_up(1, 1, Screen::kRows, Screen::kCols, 1, text_attribute);
  }
  screen_.mark_changed();
}

void Video::put_char(std::uint8_t ch) {
  Cursor& c = screen_.cursor;
  switch (ch) {
    case 7:
      if (bell_) bell_();
      return;
    case 13:
      c.col = 1;
      screen_.mark_changed();
      return;
    case 10:
      line_feed();
      return;
    case 12:
      screen_.clear(text_attribute);
      c.row = 1;
      c.col = 1;
      return;
    default:
      break;
  }
  // Column 81 is a wrap still pending: text that exactly fills row 24 scrolls nothing until
  // another glyph follows, and a 13 before it cancels the wrap.
  if (c.col > Screen::kCols) {
    c.col = 1;
    line_feed();
  }
  write_chars(CharRequest{0x09, ch, text_attribute, 1});
  ++c.col;
  screen_.mark_changed();
}

void Video::print(std::string_view text) {
  for (char ch : text) put_char(static_cast<std::uint8_t>(ch));
}

void Video::line_end() {
  put_char(13);
  put_char(10);
}

}  // namespace qb::machine
