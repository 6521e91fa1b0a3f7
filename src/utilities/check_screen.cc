// CHECK BOOK: every rule the files of the book keep, held against the files, and the list
// of what is wrong, to the printer, a disk file or the screen.
#include "common/keys.h"
#include "common/list_output.h"
#include "utilities/book_work.h"
#include "utilities/screens.h"

namespace qb::utilities {

void check_the_book(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::draw_legend(ui, 22, {2, 3});
  auto output = common::choose_list_output(ui, 6, "CHECK.RPT", help_page::kCheckOutput, help_page::kCheckFile);
  if (!output) return;
  const ledger::BookCheck check = run_book_check(st);
  std::vector<std::string> lines = ledger::check_report(check);
  if (check.repairable_from_journal()) {
    lines.emplace_back();
    lines.push_back("The journal can mend this: REPAIR BALANCES FROM JOURNAL in the utilities menu.");
  }
  common::ListPages pages{"BOOK CHECK", st.book.company.name(), {}};
  common::print_list(ui, *output, pages, lines, st.book.printer_codes);
}

}  // namespace qb::utilities
