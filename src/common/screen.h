#pragma once
// Screen operations shared by every program: colours by role, cursor, text, clearing,
// centring and boxes.
#include <string>
#include <string_view>

#include "common/ui.h"

namespace qb::common {

namespace box {
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
}  // namespace box

// The colour roles from the constant list, with the monochrome substitution (label, value
// and accent become 7). `all_grey` makes all five 7, as the title program does.
ColourRoles colour_roles(bool colour_display, bool all_grey = false);

void set_colour(Ui& ui, int fg, int bg);
// set_colour(c, 0); the highlight role gives the highlight pair (15 on 12, or 0 on 15 in
// monochrome).
void apply_colour(Ui& ui, int c);
void plain_colour(Ui& ui);
void blink_colour(Ui& ui, int c);
// The attribute text is written with now.
std::uint8_t current_attribute(const Ui& ui);

// Moves the cursor (and the program's row and col) and shows or hides it.
void locate(Ui& ui, int row, int col, bool cursor_visible);
void locate_line(Ui& ui, int row, bool cursor_visible);

// Text at the cursor in the current colour.
void print(Ui& ui, std::string_view text);
void line_end(Ui& ui);
// The text at (row, col), cursor hidden.
void print_at(Ui& ui, int row, int col, std::string_view text);
void bell(Ui& ui);

void clear_screen(Ui& ui);
int centre_column(std::string_view text);
// A number as the programs print it: a leading blank (or "-"), the digits, a trailing
// blank (" 12 ", "-3 ").
std::string number_text(long n);
void draw_box(Ui& ui, int top, int left, int bottom, int right);

}  // namespace qb::common
