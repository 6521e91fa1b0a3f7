#pragma once
// The display service: the requests programs make of the text display, and the character
// output that writes text at the cursor. Character-writing requests pass through a hook,
// which the resident services use for their colour override.
#include <cstdint>
#include <functional>
#include <string_view>

#include "machine/screen.h"

namespace qb::machine {

// A character-writing request: function 09h writes character and attribute, 0Ah the
// character alone (the cell keeps its attribute); `count` cells from the cursor.
struct CharRequest {
  std::uint8_t function = 0x09;
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  int count = 1;
};

class Video {
 public:
  using Hook = std::function<void(CharRequest&)>;
  using Bell = std::function<void()>;

  explicit Video(Screen& screen) : screen_(screen) {}

  void set_hook(Hook hook) { hook_ = std::move(hook); }
  void set_bell(Bell bell) { bell_ = std::move(bell); }

  // Text mode 3 (colour) or 7 (monochrome): clears the screen, homes the cursor and
  // restores the underline cursor.
  void set_mode(int mode);
  void set_cursor(int row, int col);
  void set_cursor_visible(bool visible);
  void set_cursor_shape(int start_line, int end_line);
  // True when the cursor is shown: visible and a shape whose start is not below its end.
  bool cursor_shown() const;
  // Writes the request's character `count` times from the cursor; the cursor stays.
  void write_chars(CharRequest request);
  // Scrolls a window up; 0 lines blanks it.
  void scroll_window(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
  void set_display(bool on);

  // The attribute of text output when no override applies (the program's own colour).
  std::uint8_t text_attribute = 0x07;
  // Writes one character at the cursor and moves on. 7 rings the bell, 13 returns to
  // column 1, 10 moves down a row (scrolling at the bottom), 12 clears the screen;
  // every other byte is shown as its glyph. After column 80 the next character wraps.
  void put_char(std::uint8_t ch);
  void print(std::string_view text);
  void line_end();

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

 private:
  void line_feed();
  Screen& screen_;
  Hook hook_;
  Bell bell_;
};

}  // namespace qb::machine
