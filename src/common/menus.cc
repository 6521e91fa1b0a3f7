/*
 * Draws a numbered menu and takes a choice in two steps. ask_selection draws its own small box and
 * returns a digit's value; confirm_selection takes that value, highlights the item and covers the
 * small box with a wide one. After a cancel the prompt rows are blank, so a caller that goes on
 * must ask again through ask_selection, which redraws its box.
 */
#include "common/menus.h"

#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"

namespace qb::common {
namespace {

constexpr int kCancelEntry = 2;
constexpr int kHelpEntry = 10;
constexpr int kPromptColumn = 30;
constexpr int kPromptFill = 52;  // the "_" of "ENTER SELECTION (1-n) _"
constexpr int kConfirmColumn = 12;
constexpr int kConfirmFill = 70;

char last_digit(int n) { return static_cast<char>('0' + n % 10); }

void prompt_colour(Ui& ui, const MenuLayout& layout) {
  if (layout.style == PromptStyle::kPlain) plain_colour(ui);
  else apply_colour(ui, ui.colours.frame);
}

}  // namespace

void draw_item_line(Ui& ui, const MenuLayout& layout, const MenuItems& items, int i, bool highlighted) {
  // Items stand on alternate rows: with a base of 6, item 1 is on row 8 and item 2 on row 10.
  locate(ui, 2 * i + layout.item_row_base, layout.item_column, false);
  if (highlighted) apply_colour(ui, ui.colours.highlight);
  else plain_colour(ui);
  print(ui, std::string(1, last_digit(i)) + ". ");
  if (!highlighted) apply_colour(ui, ui.colours.label);
  print(ui, items.at(static_cast<std::size_t>(i - 1)));
}

void draw_menu_items(Ui& ui, const MenuLayout& layout, const MenuItems& items) {
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) draw_item_line(ui, layout, items, i, false);
}

int ask_selection(Ui& ui, const MenuLayout& layout, int n) {
  const int t = layout.prompt_top;
  const char last = last_digit(n);
  prompt_colour(ui, layout);
  draw_box(ui, t, 28, t + 2, 54);
  print_at(ui, t + 1, kPromptColumn, std::string("ENTER SELECTION (1-") + last + ") _");
  // The prompt starts at column 30 and is 23 characters long, so its "_" falls on column 52, the
  // cell rewritten here.
  if (layout.style == PromptStyle::kFrameRefill) {
    plain_colour(ui);
    print_at(ui, t + 1, kPromptFill, "_");
  }
  for (;;) {
    // The cursor goes back onto the "_" for each try, and the help page is set again before the
    // key is read.
    locate(ui, t + 1, kPromptFill, true);
    ui.help.help_page = layout.help_page;
    KeyPress key = read_key(ui);
    if (key.extended() || key.ch < '1' || key.ch > last) {
      bell(ui);
      continue;
    }
    print(ui, std::string(1, static_cast<char>(key.ch)));
    line_end(ui);
    return key.ch - '0';
  }
}

bool confirm_selection(Ui& ui, const MenuLayout& layout, const MenuItems& items, int selection) {
  const int t = layout.prompt_top;
  draw_item_line(ui, layout, items, selection, true);
  plain_colour(ui);
  // The box's edges and the text, at least 46 characters from column 12, overwrite the small box's
  // sides at columns 28 and 54.
  draw_box(ui, t, 10, t + 2, 72);
  locate(ui, t + 1, kConfirmColumn, false);
  auto part = [&](int colour, std::string_view text) {
    if (colour < 0) plain_colour(ui);
    else apply_colour(ui, colour);
    print(ui, text);
  };
  const ColourRoles& c = ui.colours;
  part(c.label, "PRESS ");
  part(-1, kEnterKeyPicture);
  part(c.label, " TO PROCEED, ");
  part(-1, ui.legend.key_name(kCancelEntry));
  part(c.label, " TO CANCEL OR ");
  part(-1, layout.help_key.empty() ? std::string_view(ui.legend.key_name(kHelpEntry)) : layout.help_key);
  part(c.label, " FOR ");
  part(c.highlight, ui.legend.key_label(kHelpEntry));
  part(-1, " _");
  for (;;) {
    locate(ui, t + 1, kConfirmFill, true);
    KeyPress key = read_key(ui);
    if (!key.extended() && key.ch == kEnterKey) return true;
    // CANCEL is matched by the legend's scan code. Only this key leaves the loop for the clean-up
    // below; Enter returns with the highlight and box still showing.
    if (key.extended() && key.scan_code == ui.legend.key_code(kCancelEntry)) break;
    bell(ui);
  }
  draw_item_line(ui, layout, items, selection, false);
  for (int r = t; r <= t + 2; ++r) {
    locate(ui, r, 1, false);
    helpers::clear_to_line_end(ui.rt);
  }
  return false;
}

}  // namespace qb::common
