// REPAIR BALANCES FROM JOURNAL: when the check finds CACBAL.ACT out of step with the journal
// (and nothing else wrong), the running balances and bounds of the accounts it names are
// built again from the journal, after a backup, as one batch; then the list of what changed
// goes to the printer, a disk file or the screen.
#include <algorithm>

#include "common/browse_list.h"
#include "common/keys.h"
#include "common/list_output.h"
#include "common/notices.h"
#include "common/screen.h"
#include "ledger/balance_repair.h"
#include "utilities/book_work.h"
#include "utilities/screens.h"

namespace qb::utilities {
namespace {

constexpr int kFirstRow = 7;
constexpr int kListRows = 10;  // rows 7..16

void centred(common::Ui& ui, int row, int colour, const std::string& text) {
  common::apply_colour(ui, colour);
  common::print_at(ui, row, common::centre_column(text), text);
  common::plain_colour(ui);
}

std::string accounts_text(std::size_t n) { return std::to_string(n) + (n == 1 ? " ACCOUNT" : " ACCOUNTS"); }

// The accounts whose records will change, and the question.
bool confirm(UtilitiesState& st, const std::vector<ledger::BalanceChange>& changes) {
  common::Ui& ui = st.ui();
  centred(ui, 5, ui.colours.label,
          "THE BALANCES OF " + accounts_text(changes.size()) + " DISAGREE WITH THE JOURNAL:");
  const int shown = std::min(kListRows, static_cast<int>(changes.size()));
  common::apply_colour(ui, ui.colours.value);
  for (int i = 0; i < shown; ++i)
    common::print_at(ui, kFirstRow + i, 21, changes[static_cast<std::size_t>(i)].account_text);
  if (static_cast<int>(changes.size()) > shown)
    common::print_at(ui, kFirstRow + kListRows, 21,
                     "AND " + std::to_string(changes.size() - static_cast<std::size_t>(shown)) + " MORE");
  centred(ui, 18, ui.colours.label, "THEY ARE BUILT AGAIN FROM THE JOURNAL, AFTER A BACKUP OF THE BOOK.");
  common::draw_legend(ui, 36, {});
  common::BrowseLayout prompt;
  prompt.prompt_top = 21;
  ui.help.help_page = help_page::kRepairConfirm;
  return common::ask_yes_no(ui, prompt, "REPAIR THE BALANCES NOW?");
}

// What changed, to the output the user chooses.
void list_changes(UtilitiesState& st, const std::vector<ledger::BalanceChange>& changes,
                  const std::filesystem::path& backup) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  centred(ui, 4, ui.colours.label, "THE BALANCES OF " + accounts_text(changes.size()) + " ARE REPAIRED.");
  centred(ui, 5, ui.colours.label, "THE BOOK AS IT WAS IS KEPT IN " + backup.filename().string());
  common::draw_legend(ui, 22, {2, 3});
  auto output = common::choose_list_output(ui, 8, "REPAIR.RPT", help_page::kRepairOutput, help_page::kRepairFile);
  if (!output) return;
  std::vector<std::string> lines{"The book as it was is kept in " + backup.filename().string() + ".", ""};
  for (const std::string& line : ledger::describe_balance_changes(changes)) lines.push_back(line);
  common::ListPages pages{"BALANCES REPAIRED FROM THE JOURNAL", st.book.company.name(), {}};
  common::print_list(ui, *output, pages, lines, st.book.printer_codes);
}

}  // namespace

void repair_balances(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  const ledger::BookCheck check = run_book_check(st);
  common::draw_function_heading(st.book, item_name(st.selection));
  if (check.sound()) return common::show_notice(ui, "THE BOOK CHECK FINDS NO DAMAGE: THERE IS NOTHING TO REPAIR", kMenuTitle);
  if (!check.repairable_from_journal()) {
    common::bell(ui);
    centred(ui, 9, ui.colours.label, "THE BOOK HOLDS DAMAGE THE JOURNAL CANNOT MEND: SEE CHECK BOOK.");
    return common::show_notice(ui, "RESTORE A BACKUP OF THE BOOK, OR MEND WHAT THE CHECK NAMES", kMenuTitle);
  }
  const std::vector<ledger::BalanceChange> changes = ledger::plan_balance_repair(check);
  if (changes.empty()) return common::show_notice(ui, "THE JOURNAL GIVES THE BALANCES ON FILE: THERE IS NOTHING TO REPAIR", kMenuTitle);
  if (!confirm(st, changes)) return;
  std::string problem;
  std::optional<std::filesystem::path> backup = make_backup(st, ledger::kBeforeRepairLabel, problem);
  if (!backup) {
    return show_backup_failure(st, problem);
  }
  common::commit(st.book, ledger::balance_repair_batch(changes, st.book.drives));
  list_changes(st, changes, *backup);
}

}  // namespace qb::utilities
