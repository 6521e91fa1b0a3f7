/*
 * Computes text attributes and blanks parts of the screen through the video calls; the rest mainly
 * hands calls on to the machine or the resident services.
 */
#include "helpers/screen_helpers.h"

namespace qb::helpers {

std::uint8_t colour_attribute(int fg, int bg) {
  int blink = (fg & 16) ? 0x80 : 0;
  // Foreground 31 on background 12 gives 0x80 | 0x40 | 0x0F = 0xCF; bit 7 is the blink bit, so
  // only three bits are left for the background.
  return static_cast<std::uint8_t>(blink | ((bg % 8) << 4) | (fg % 16));
}

void set_colour(Runtime& rt, int fg, int bg) { rt.resident.set_attribute(colour_attribute(fg, bg)); }

void set_cursor_shape(Runtime& rt, int start_line, int end_line) {
  rt.machine.video.set_cursor_shape(start_line, end_line);
}

std::pair<int, int> get_cursor(const Runtime& rt) {
  const auto& c = rt.machine.screen.cursor;
  // A cursor past the last column counts as on it, so windows that start here do not begin beyond
  // their right edge.
  return {c.row, std::min(c.col, machine::Screen::kCols)};
}

int get_drive(const Runtime& rt) { return rt.machine.dos.current_drive() - 'A'; }

void clear_to_line_end(Runtime& rt) {
  auto [row, col] = get_cursor(rt);
  rt.machine.video.scroll_window(row, col, row, machine::Screen::kCols, 0, 0x0F);
}

void clear_to_screen_end(Runtime& rt) {
  auto [row, col] = get_cursor(rt);
  std::uint8_t attr = rt.machine.screen.at(row, col).attr;
  rt.machine.video.scroll_window(row, col, row, machine::Screen::kCols, 0, attr);
  // The rows below start at column 1, not at the cursor, so they need a window of their own; on
  // the last row there are none.
  if (row < machine::Screen::kRows)
    rt.machine.video.scroll_window(row + 1, 1, machine::Screen::kRows, machine::Screen::kCols, 0, attr);
}

void reset_text_mode(Runtime& rt) { rt.machine.video.set_mode(3); }

void swap_screen(Runtime& rt) { rt.resident.swap_screen(); }
void render_text(Runtime& rt, std::string_view text, bool monochrome) { rt.resident.render_text(text, monochrome); }
void break_off(Runtime& rt) { rt.resident.break_off(); }
void break_on(Runtime& rt) { rt.resident.break_on(); }
void printer_retry_on(Runtime& rt) { rt.resident.printer_retry_on(); }
void printer_retry_off(Runtime& rt) { rt.resident.printer_retry_off(); }

}  // namespace qb::helpers
