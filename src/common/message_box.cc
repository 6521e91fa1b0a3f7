/*
 * Draws the box downward from row 8 with a running cursor, so its height follows the number of
 * lines shown.
 */
#include "common/message_box.h"

#include <string>

#include "common/screen.h"

namespace qb::common {
namespace {

// Number 0 or one outside the table gives an empty text; it is static so that the returned
// reference stays valid.
const std::string& message(const std::vector<std::string>& table, int n) {
  static const std::string kNone;
  return n > 0 && n < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(n)] : kNone;
}

}  // namespace

void show_message_box(Ui& ui, int status, int instruction, int escape) {
  const std::string stars(79, '*');
  machine::Video& video = ui.rt.machine.video;
  // Kept because clear_screen sets ui.col to 1; the last locate puts it back.
  const int col = ui.col;
  video.set_cursor_visible(false);
  clear_screen(ui);
  locate(ui, 8, 1, false);
  apply_colour(ui, ui.colours.highlight);
  print(ui, stars);
  line_end(ui);
  apply_colour(ui, ui.colours.label);
  const std::pair<const std::vector<std::string>*, int> lines[3] = {
      {&ui.messages.status, status}, {&ui.messages.instruction, instruction}, {&ui.messages.escape, escape}};
  for (const auto& [table, n] : lines) {
    if (n == 0) continue;
    const std::string& text = message(*table, n);
    line_end(ui);
    // The row comes from the machine's cursor, since line_end does not update ui.row.
    video.set_cursor(ui.rt.machine.screen.cursor.row, centre_column(text));
    print(ui, text);
    line_end(ui);
  }
  apply_colour(ui, ui.colours.highlight);
  line_end(ui);
  print(ui, stars);
  line_end(ui);
  locate(ui, 8, col, false);
  // A box is often the last thing drawn before work that takes a while.
  ui.rt.machine.present();
}

}  // namespace qb::common
