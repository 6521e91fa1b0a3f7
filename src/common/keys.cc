/*
 * Turns raw keyboard input into answers, pauses and edited fields, and draws the key legend that
 * goes with them. read_key and enter_field loop around show_help, so their callers never see a
 * help key. Both leave the last extended key in ui.scan_code and use ui.row and ui.col as the
 * input position. Help itself waits through wait_any_key, which has no help handling and so cannot
 * start help again.
 */
#include "common/keys.h"

#include "common/help.h"
#include "common/screen.h"
#include "helpers/field_editor.h"
#include "helpers/screen_helpers.h"

namespace qb::common {
namespace {

constexpr int kHelpEntry = 10;

bool is_help_key(const Ui& ui, int scan) { return scan == ui.legend.key_code(kHelpEntry); }

}  // namespace

KeyPress read_key(Ui& ui) {
  machine::Video& video = ui.rt.machine.video;
  for (;;) {
    // Set anew on each round, because a help key has left its own scan code behind.
    ui.upcase = true;
    ui.scan_code = 0;
    video.set_cursor_visible(true);
    machine::Key key = ui.rt.machine.keyboard.read();
    int ch = key.ch;
    if (key.extended()) {
      ui.scan_code = key.scan;
      if (key.scan == machine::scan::kAltF10) {
        ui.alt_help = true;
        show_help(ui);
        continue;
      }
      if (is_help_key(ui, key.scan)) {
        show_help(ui);
        continue;
      }
    } else if (ch >= 'a' && ch <= 'z') {
      ch -= 'a' - 'A';
    }
    video.set_cursor_visible(false);
    video.set_cursor(ui.row, ui.col);
    ui.upcase = false;
    return KeyPress{ch, ui.scan_code};
  }
}

KeyPress wait_any_key(Ui& ui) {
  machine::Key key = ui.rt.machine.keyboard.read();
  if (key.extended()) return KeyPress{key.scan, key.scan};
  return KeyPress{key.ch, 0};
}

// Polling does not wait, so a long output can call this between lines. After a space the key that
// ends the pause is returned, so Esc pressed during a pause still reaches the caller.
std::optional<KeyPress> check_pause(Ui& ui) {
  auto key = ui.rt.machine.keyboard.poll();
  if (!key) return std::nullopt;
  if (!key->extended() && key->ch == ' ') return wait_any_key(ui);
  if (key->extended()) return KeyPress{key->scan, key->scan};
  return KeyPress{key->ch, 0};
}

FieldResult enter_field(Ui& ui, std::string text, int width, bool upcase) {
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  for (;;) {
    ui.upcase = upcase;
    ui.scan_code = 0;
    plain_colour(ui);
    ui.rt.machine.video.set_cursor(ui.row, ui.col);
    std::string buffer = text;
    // The editor gets a buffer filled to the full width; edit.length then cuts it back to the text
    // typed.
    buffer.resize(static_cast<std::size_t>(width), helpers::kFieldFill);
    helpers::FieldEdit edit = helpers::field_editor(ui.rt, buffer, ui.upcase);
    buffer.resize(static_cast<std::size_t>(edit.length));
    // Saved before the help checks, so the next round starts from what was typed so far.
    text = buffer;
    if (edit.ending_key == machine::scan::kAltF10) {
      ui.alt_help = true;
      show_help(ui);
      continue;
    }
    // Enter ends the field with 0, which must not be compared with the legend's codes.
    if (edit.ending_key != 0 && is_help_key(ui, edit.ending_key)) {
      show_help(ui);
      continue;
    }
    ui.scan_code = edit.ending_key;
    ui.upcase = false;
    return FieldResult{text, edit.ending_key};
  }
}

void draw_legend(Ui& ui, int column, std::initializer_list<int> items) {
  draw_legend(ui, column, std::vector<int>(items));
}

void draw_legend(Ui& ui, int column, const std::vector<int>& items) {
  const int row = ui.row;
  const int col = ui.col;
  // Clearing starts at column 1, so remains of an earlier legend to the left of `column` go too.
  locate(ui, 25, 1, false);
  helpers::clear_to_line_end(ui.rt);
  locate(ui, 25, column, false);
  for (int i : items) {
    if (i == 0) {
      bell(ui);
      apply_colour(ui, ui.colours.highlight);
    } else {
      apply_colour(ui, ui.colours.label);
    }
    print(ui, ui.legend.key_label(i));
    print(ui, " ");
    apply_colour(ui, ui.colours.frame);
    print(ui, ui.legend.key_name(i));
    print(ui, "   ");
  }
  apply_colour(ui, ui.colours.highlight);
  print(ui, ui.legend.key_label(kHelpEntry) + " ");
  apply_colour(ui, ui.colours.frame);
  print(ui, ui.legend.key_name(kHelpEntry));
  ui.row = row;  // the program's position variables are its own
  ui.col = col;
}

}  // namespace qb::common
