#pragma once
// Low-level screen routines linked into every program: colour attribute, cursor, blanking,
// the current drive, text mode, and the calls into the resident services.
#include <cstdint>
#include <string_view>
#include <utility>

#include "helpers/runtime.h"

namespace qb::helpers {

// The attribute of foreground 0..31 (16..31 blink) on background 0..15 (8..15 fold to 0..7).
std::uint8_t colour_attribute(int fg, int bg);
// Makes that attribute the resident colour override.
void set_colour(Runtime& rt, int fg, int bg);

void set_cursor_shape(Runtime& rt, int start_line, int end_line);
// The cursor position, counted from 1.
std::pair<int, int> get_cursor(const Runtime& rt);
// The current drive, 0 = A.
int get_drive(const Runtime& rt);
// Blanks from the cursor to column 80 with attribute 0Fh; the cursor stays.
void clear_to_line_end(Runtime& rt);
// Blanks from the cursor to column 80 and every row below with the attribute at the cursor.
void clear_to_screen_end(Runtime& rt);
// Text mode 3, 80x25; clears the screen.
void reset_text_mode(Runtime& rt);

// The resident services.
void swap_screen(Runtime& rt);
void render_text(Runtime& rt, std::string_view text, bool monochrome);
void break_off(Runtime& rt);
void break_on(Runtime& rt);
void printer_retry_on(Runtime& rt);
void printer_retry_off(Runtime& rt);

}  // namespace qb::helpers
