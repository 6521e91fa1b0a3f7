/*
 * Gives the programs their colours, cursor moves, text and boxes on the machine's video. A colour
 * stays in force for later prints until another is set. locate records its position in ui.row and
 * ui.col, but print and line_end do not, so those fields hold the last place located, not where
 * the text ended.
 */
#include "common/screen.h"

#include <algorithm>
#include <string>

#include "helpers/screen_helpers.h"

namespace qb::common {

ColourRoles colour_roles(bool colour_display, bool all_grey) {
  ColourRoles roles;  // 14, 12, 11, 15, 10
  if (!colour_display) {
    // Without a colour display these roles turn grey; highlight and frame keep their defaults
    // unless all_grey is set.
    roles.label = roles.value = roles.accent = 7;
    if (all_grey) roles.highlight = roles.frame = 7;
  }
  return roles;
}

void set_colour(Ui& ui, int fg, int bg) {
  if (ui.colour_path == ColourPath::kResident) {
    helpers::set_colour(ui.rt, fg, bg);
  } else {
    ui.rt.machine.video.text_attribute = helpers::colour_attribute(fg, bg);
  }
}

std::uint8_t current_attribute(const Ui& ui) {
  // A resident attribute other than 0 wins over the video's own.
  std::uint8_t override_attr = ui.rt.resident.attribute();
  return override_attr ? override_attr : ui.rt.machine.video.text_attribute;
}

void apply_colour(Ui& ui, int c) {
  set_colour(ui, c, 0);
  // The highlight is a pair, not one colour: 15 on 12 on a colour display, otherwise 0 on 15.
  if (c == ui.colours.highlight) {
    if (ui.colour_display) set_colour(ui, 15, 12);
    else set_colour(ui, 0, 15);
  }
}

void plain_colour(Ui& ui) { set_colour(ui, 15, 0); }

// Foregrounds 16 to 31 are the blinking forms of 0 to 15, so 12 becomes 28.
void blink_colour(Ui& ui, int c) { set_colour(ui, c + 16, 0); }

void locate(Ui& ui, int row, int col, bool cursor_visible) {
  ui.row = row;
  ui.col = col;
  ui.rt.machine.video.set_cursor(row, col);
  ui.rt.machine.video.set_cursor_visible(cursor_visible);
}

void locate_line(Ui& ui, int row, bool cursor_visible) { locate(ui, row, 1, cursor_visible); }

void print(Ui& ui, std::string_view text) { ui.rt.machine.video.print(text); }

void line_end(Ui& ui) { ui.rt.machine.video.line_end(); }

void print_at(Ui& ui, int row, int col, std::string_view text) {
  locate(ui, row, col, false);
  print(ui, text);
}

void bell(Ui& ui) { ui.rt.machine.video.put_char(7); }

void clear_screen(Ui& ui) {
  plain_colour(ui);
  print(ui, " ");
  line_end(ui);
  machine::Video& video = ui.rt.machine.video;
  // The window is filled with the attribute in force, which is why plain_colour comes first.
  video.scroll_window(1, 1, machine::Screen::kRows, machine::Screen::kCols, 0, current_attribute(ui));
  ui.row = 1;
  ui.col = 1;
  video.set_cursor(1, 1);
}

int centre_column(std::string_view text) {
  // 40 - length / 2, halves rounded upward.
  int twice = 80 - static_cast<int>(text.size());
  // 17 characters give 63, then 64 / 2 = 32; 18 give 62, then 63 / 2 = 31.
  return (twice + 1) / 2;
}

// A space stands in for the sign: 5 becomes " 5 " and -5 becomes "-5 ".
std::string number_text(long n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

void draw_box(Ui& ui, int top, int left, int bottom, int right) {
  // Columns 28 to 54 need an edge of 25. The floor of 0 keeps a negative length from becoming a
  // huge size. The inside of the box is not cleared.
  std::string edge(static_cast<std::size_t>(std::max(right - left - 1, 0)), box::kHorizontal);
  print_at(ui, top, left + 1, edge);
  print_at(ui, bottom, left + 1, edge);
  print_at(ui, top, left, std::string(1, box::kTopLeft));
  print_at(ui, top, right, std::string(1, box::kTopRight));
  print_at(ui, bottom, left, std::string(1, box::kBottomLeft));
  print_at(ui, bottom, right, std::string(1, box::kBottomRight));
  for (int r = top + 1; r < bottom; ++r) {
    print_at(ui, r, left, std::string(1, box::kVertical));
    print_at(ui, r, right, std::string(1, box::kVertical));
  }
}

}  // namespace qb::common
