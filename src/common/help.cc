/*
 * Finds a help page through the index at the front of the file, renders it into the help buffer
 * and exchanges that buffer with the program's screen while the reader looks at it. Loading is
 * separate from showing, and ui.help.loaded_help_page links the two by telling which page the
 * buffer holds.
 */
#include "common/help.h"

#include "common/errors.h"
#include "common/keys.h"
#include "helpers/screen_helpers.h"

namespace qb::common {
namespace {

constexpr int kRecordLength = 16;

int read_int16(const machine::Bytes& bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The page's text; a page the file does not index (first record 0) is empty.
std::string read_page_text(machine::RecordFile& file, int page) {
  // Four 4-byte entries fit in a record and records count from 1, so page 5 has its entry in
  // record 2 at byte 4.
  machine::Bytes index = file.read(page / 4 + 1);
  std::size_t at = static_cast<std::size_t>(4 * (page % 4));
  int first = read_int16(index, at);
  int extra = read_int16(index, at + 2);
  std::string text;
  if (first <= 0) return text;
  if (extra < 0) return text;
  // `extra` counts the records after the first, hence the + 1.
  machine::Bytes records = file.read_records(first, extra + 1);
  text.assign(records.begin(), records.end());
  return text;
}

void load_until_read(Ui& ui) {
  do {
    ui.help.error = 0;
    load_help_page(ui, ui.help.help_page);
  } while (ui.help.error != 0);
}

}  // namespace

// If the file stays unopened, load_help_page returns at once and load_until_read ends.
void reopen_help_file(Ui& ui) {
  ui.help.file.reset();
  guarded(ui, location::kOpenHelpFile,
          [&] { ui.help.file = ui.rt.machine.dos.open_record(ui.help.help_file, kRecordLength); });
}

void open_help_file(Ui& ui) {
  reopen_help_file(ui);
  load_until_read(ui);
}

void load_help_page(Ui& ui, int page) {
  if (ui.help.loaded_help_page == page || !ui.help.file) return;
  ui.help.loaded_help_page = page;
  std::string text;
  bool read = guarded(ui, location::kReadHelpPage, [&] { text = read_page_text(*ui.help.file, page); });
  if (!read) return;
  helpers::render_text(ui.rt, text + kHelpFooter, !ui.colour_display);
}

void show_help(Ui& ui) {
  machine::Video& video = ui.rt.machine.video;
  const machine::Cursor cursor = ui.rt.machine.screen.cursor;
  const bool alt = ui.alt_help;
  const int kept_page = ui.help.help_page;
  if (alt) ui.help.help_page = kAltHelpPage;
  load_until_read(ui);
  helpers::swap_screen(ui.rt);
  if (alt) {
    ui.alt_help = false;
    // Restored before the wait, so the next F10 shows the program's own page again.
    ui.help.help_page = kept_page;
  }
  video.set_cursor_visible(false);
  // read_key would treat F10 as a new request for help; here that key just closes the page.
  wait_any_key(ui);
  helpers::swap_screen(ui.rt);
  video.set_cursor(cursor.row, cursor.col);
  video.set_cursor_visible(cursor.visible);
}

}  // namespace qb::common
