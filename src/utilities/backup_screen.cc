// BACK UP BOOK: the backups that lie beside the book, newest first, and a new one made on
// the answer Y. A backup is put back in the book's place with `quillbook restore` while the
// book is closed: the running programs hold its files and its lock.
#include <algorithm>

#include "common/browse_list.h"
#include "common/keys.h"
#include "common/notices.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/book_backup.h"
#include "utilities/book_work.h"
#include "utilities/screens.h"

namespace qb::utilities {
namespace {

constexpr int kFirstRow = 6;
constexpr int kListRows = 11;  // rows 6..16
// Row 17, between the list and this row, is left for the "AND n OLDER" line.
constexpr int kRestoreRow = 18;
constexpr int kMessageRow = 19;
constexpr int kFolderColumn = 46;  // after the widest MADE FOR, "END OF YEAR 2025-2026"

// Keeps the last two digits, with a leading zero: 7 gives "07" and 2026 gives "26". The value must
// not be negative.
std::string two_digits(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// What a backup was made for, by its label: "BACKUP", "END OF YEAR 2026", "BEFORE RESTORE".
std::string made_for(const std::string& label) {
  // rfind with position 0 tests the prefix alone: "year-2026" loses its first five characters and
  // becomes "end of year 2026".
  std::string text = label.rfind("year-", 0) == 0 ? "end of year " + label.substr(5) : label;
  // Index 6 is the hyphen after "before", so "before-restore" becomes "before restore".
  if (label.rfind("before-", 0) == 0) text[6] = ' ';
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string backup_line(const ledger::Company& company, const ledger::BackupInfo& b) {
  const ledger::BackupTime& t = b.time;
  std::string line = " " + shown_day(company, t.year, t.month, t.day) + "  " + two_digits(t.hour) + ":" +
                     two_digits(t.minute) + ":" + two_digits(t.second) + "  " + made_for(b.label);
  // Padding or cutting to 45 characters makes the folder name start in column 46 under its
  // heading, however long the label is.
  line.resize(kFolderColumn - 1, ' ');
  return line + b.folder.filename().string();
}

void draw_backups(UtilitiesState& st, const std::vector<ledger::BackupInfo>& backups) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::apply_colour(ui, ui.colours.label);
  std::string heading = " DATE        TIME      MADE FOR";
  heading.resize(kFolderColumn - 1, ' ');
  common::print_at(ui, 4, 1, heading + "FOLDER");
  // The dashes follow the columns of backup_line: 45 characters up to the folder column and 35
  // after it fill the 80 of the row.
  common::print_at(ui, 5, 1, " ----------  --------  " + std::string(21, '-') + " " + std::string(35, '-'));
  common::apply_colour(ui, ui.colours.value);
  // With 14 backups, 11 are listed and the line below them reads "AND 3 OLDER"; those left out are
  // the last of the list.
  const int shown = std::min(kListRows, static_cast<int>(backups.size()));
  for (int i = 0; i < shown; ++i) {
    std::string line = backup_line(st.book.company, backups[static_cast<std::size_t>(i)]);
    line.resize(80, ' ');
    common::print_at(ui, kFirstRow + i, 1, line);
  }
  if (backups.empty()) common::print_at(ui, kFirstRow, 2, "NO BACKUP OF THIS BOOK YET");
  if (static_cast<int>(backups.size()) > shown)
    common::print_at(ui, kFirstRow + kListRows, 2,
                     "AND " + std::to_string(backups.size() - static_cast<std::size_t>(shown)) + " OLDER");
  const std::string restore = "TO PUT A BACKUP IN THE BOOK'S PLACE, CLOSE THE BOOK: SEE HELP <F10>";
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, kRestoreRow, common::centre_column(restore), restore);
  common::plain_colour(ui);
  common::draw_legend(ui, 36, {});
}

}  // namespace

// Each pass reads the list of backups afresh, so one just made shows at once. The result of an
// attempt is kept in `message` and `made` for the next pass, because drawing the screen comes
// before showing it. Any answer but yes leaves the function.
void back_up(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  std::string message;
  bool made = false;
  for (;;) {
    std::vector<ledger::BackupInfo> backups = ledger::list_backups(st.folder);
    draw_backups(st, backups);
    if (!message.empty()) {
      // `made` tells success from failure for the colour here and for the wording of the question
      // below.
      common::apply_colour(ui, made ? ui.colours.accent : ui.colours.highlight);
      common::print_at(ui, kMessageRow, common::centre_column(message), message);
      common::plain_colour(ui);
    }
    common::BrowseLayout prompt;
    prompt.prompt_top = 21;
    ui.help.help_page = help_page::kBackups;
    if (!common::ask_yes_no(ui, prompt, made ? "MAKE ANOTHER BACKUP?" : "MAKE A BACKUP OF THE BOOK NOW?")) return;
    std::string problem;
    auto folder = make_backup(st, ledger::kBackupLabel, problem);
    made = folder.has_value();
    if (folder) {
      message = "** THE BOOK IS BACKED UP INTO " + folder->filename().string() + " **";
      // The words around the folder name take 33 characters, so a name of more than 47 would pass
      // the 80 columns and the short message is used.
      if (message.size() > 80) message = "** THE BOOK IS BACKED UP **";
    } else {
      common::bell(ui);
      message = screen_message("the backup could not be made: " + problem);
    }
  }
}

}  // namespace qb::utilities
