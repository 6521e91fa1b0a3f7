/*
 * Runs a scrolling pick list and a yes/no question, both using the same prompt box. Positions
 * count from 1, and Window keeps the bar and the top visible row consistent, with bar 0 for an
 * empty list. browse() redraws everything from the Window and the typed text, reads one key, then
 * changes that state or returns. Row texts and searches come from the caller's BrowseList
 * callbacks.
 */
#include "common/browse_list.h"

#include <algorithm>

#include "common/keys.h"
#include "common/menus.h"
#include "common/notices.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/keyboard.h"

namespace qb::common {
namespace {

constexpr int kBoxLeft = 10;
constexpr int kBoxRight = 72;
constexpr int kTextColumn = 12;
constexpr std::size_t kTypedWidth = 20;

struct Window {
  int count = 0;
  int rows = 1;
  int bar = 0;
  int top = 1;

  // The highest top that still fills the window: 20 entries in 14 rows give 7. A list shorter than
  // the window gives 1.
  int last_top() const { return std::max(1, count - rows + 1); }
  // Moves the bar to `position` (held to the list) and the window so that it shows the bar.
  void move_to(int position) {
    bar = count == 0 ? 0 : std::clamp(position, 1, count);
    if (bar < top) top = bar;
    if (bar >= top + rows) top = bar - rows + 1;
    top = std::clamp(top, 1, last_top());
  }
};

void draw_rows(Ui& ui, const BrowseLayout& layout, const BrowseList& list, const Window& w) {
  for (int i = 0; i < layout.rows; ++i) {
    const int position = w.top + i;
    const int row = layout.first_row + i;
    locate(ui, row, layout.column, false);
    if (position > w.count) {
      plain_colour(ui);
      print(ui, std::string(static_cast<std::size_t>(layout.width), ' '));
      continue;
    }
    std::string text = list.line(position);
    // The padding also overwrites what a longer entry left on the row and carries the bar's colour
    // across the full width.
    text.resize(static_cast<std::size_t>(layout.width), ' ');
    apply_colour(ui, position == w.bar ? ui.colours.highlight : ui.colours.value);
    print(ui, text);
  }
  plain_colour(ui);
}

void draw_prompt_box(Ui& ui, const BrowseLayout& layout) {
  const int t = layout.prompt_top;
  plain_colour(ui);
  for (int r = t; r <= t + 2; ++r) {
    locate(ui, r, 1, false);
    helpers::clear_to_line_end(ui.rt);
  }
  draw_box(ui, t, kBoxLeft, t + 2, kBoxRight);
}

// "FIND " and the typed text in its field; returns the column after the typed text.
int draw_find_line(Ui& ui, const BrowseLayout& layout, const std::string& typed) {
  const int row = layout.prompt_top + 1;
  apply_colour(ui, ui.colours.label);
  print_at(ui, row, kTextColumn, std::string(layout.find_label) + " ");
  const int field = kTextColumn + static_cast<int>(layout.find_label.size()) + 1;
  plain_colour(ui);
  std::string shown = typed;
  shown.resize(kTypedWidth, '_');
  print(ui, shown + "   ");
  print(ui, kEnterKeyPicture);
  apply_colour(ui, ui.colours.label);
  print(ui, " TO CHOOSE");
  plain_colour(ui);
  return field + static_cast<int>(typed.size());
}

void show_message(Ui& ui, const BrowseLayout& layout, std::string_view message) {
  show_message_line(ui, layout.message_row, message);
}

bool is_function_key(int scan) { return scan >= machine::scan::kF1 && scan <= machine::scan::kF9; }

}  // namespace

BrowseEnd browse(Ui& ui, const BrowseLayout& layout, const BrowseList& list, int start, std::string_view message) {
  Window w{list.count, std::max(1, layout.rows), 0, 1};
  // The start entry heads the window unless that would leave blank rows at the bottom: with 20
  // entries, 14 rows and start 10, top becomes 7 and the bar goes to 10.
  w.top = std::clamp(start, 1, w.last_top());
  w.move_to(start);
  std::string typed;
  draw_prompt_box(ui, layout);
  show_message(ui, layout, message);
  bool message_shown = !message.empty();
  for (;;) {
    draw_rows(ui, layout, list, w);
    const int cursor = draw_find_line(ui, layout, typed);
    locate(ui, layout.prompt_top + 1, cursor, true);
    ui.help.help_page = layout.help_page;
    KeyPress key = read_key(ui);
    if (message_shown) {
      show_message(ui, layout, {});
      message_shown = false;
    }
    const BrowseEnd here{w.bar, w.bar == 0 ? 0 : layout.first_row + w.bar - w.top, 0};
    if (key.extended()) {
      using namespace machine::scan;
      const int s = key.scan_code;
      if (is_function_key(s)) return BrowseEnd{here.position, here.row, s};
      const int before = w.bar;
      if (s == kUp) w.move_to(w.bar - 1);
      else if (s == kDown) w.move_to(w.bar + 1);
      else if (s == kPgUp) {
        w.top = std::max(1, w.top - w.rows);
        w.move_to(w.bar - w.rows);
      } else if (s == kPgDn) {
        // The top moves before the bar so that the bar keeps its screen row where it can: with 40
        // entries and 14 rows, top 1 and bar 3 become 15 and 17. move_to alone would scroll just
        // far enough to show 17, giving top 4.
        w.top = std::min(w.last_top(), w.top + w.rows);
        w.move_to(w.bar + w.rows);
      } else if (s == kHome) w.move_to(1);
      else if (s == kEnd) w.move_to(w.count);
      else {
        bell(ui);
        continue;
      }
      // An unmoved bar was already at the end it was sent to, or the list is empty. The typed text
      // is dropped either way, so the next character starts a new search.
      if (w.bar == before) bell(ui);
      typed.clear();
      continue;
    }
    if (key.ch == kEnterKey) {
      if (w.count == 0) {
        bell(ui);
        continue;
      }
      return here;
    }
    if (key.ch == kEscapeKey) {
      typed.clear();
      continue;
    }
    if (key.ch == kBackspaceKey) {
      if (typed.empty()) {
        bell(ui);
        continue;
      }
      typed.pop_back();
    } else if (key.ch >= 32 && key.ch < 127 && typed.size() < kTypedWidth) {
      typed += static_cast<char>(key.ch);
    } else {
      bell(ui);
      continue;
    }
    if (typed.empty() || w.count == 0) continue;
    // The entry found heads the window where it can.
    w.move_to(list.find(typed));
    // This may put top past last_top(); the second move_to pulls it back. A find result of count +
    // 1 has already been held to the last entry.
    w.top = w.bar;
    w.move_to(w.bar);
  }
}

bool ask_yes_no(Ui& ui, const BrowseLayout& layout, std::string_view question) {
  draw_prompt_box(ui, layout);
  const int row = layout.prompt_top + 1;
  apply_colour(ui, ui.colours.label);
  print_at(ui, row, kTextColumn, question);
  plain_colour(ui);
  print(ui, " (Y/N) _");
  // The underscore is the eighth character of the suffix, so it lies 7 columns past the question's
  // end: a 10-character question starting at column 12 puts it at 29.
  const int fill = kTextColumn + static_cast<int>(question.size()) + 7;
  for (;;) {
    locate(ui, row, fill, true);
    KeyPress key = read_key(ui);
    if (!key.extended() && (key.ch == 'Y' || key.ch == 'N')) {
      print(ui, std::string(1, static_cast<char>(key.ch)));
      return key.ch == 'Y';
    }
    bell(ui);
  }
}

}  // namespace qb::common
