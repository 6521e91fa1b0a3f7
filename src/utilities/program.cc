/*
 * Runs the utilities menu, from registration with the loader to the end of the menu loop. Each run
 * builds its own UtilitiesState, starts the book session, fixes the book's folder and loads the
 * chart before the loop begins. A chosen item is stored in st.selection before its screen starts,
 * because the screens look up their heading by it. Ledger damage thrown at start-up or from the
 * loop ends the run with a report.
 */
#include "utilities/program.h"

#include "common/notices.h"
#include "ledger/damage.h"
#include "utilities/screens.h"
#include "utilities/state.h"

namespace qb::utilities {
namespace {

// Built at the first call and kept until the process ends, so the reference item_name returns into
// it stays valid.
const common::ProgramMenu& menu() {
  static const common::ProgramMenu m{
      kMenuTitle,
      {"START NEW YEAR", "DISPLAY & PRINTER SETTINGS", "CHECK BOOK", "BACK UP BOOK", "REPAIR BALANCES FROM JOURNAL",
       "START NEW SYSTEM", "RETURN TO MAIN MENU"},
      common::MenuLayout{5, 30, 21, help_page::kMenu, common::PromptStyle::kFrameRefill, {}},
      5};
  return m;
}

void run_item(UtilitiesState& st, int selection) {
  st.selection = selection;
  switch (selection) {
    case kStartNewYear: start_new_year(st); break;
    case kSettings: settings(st); break;
    case kCheckBook: check_the_book(st); break;
    case kBackUp: back_up(st); break;
    case kRepair: repair_balances(st); break;
    case kNewSystem: start_new_system(st); break;
  }
}

void load_chart(UtilitiesState& st) {
  common::guarded(st.ui(), common::book_location::kLoadChart,
                  [&] { st.chart = ledger::load_chart(st.book.dos(), st.book.drives); });
}

}  // namespace

// Selections count from 1 and the items from 0. A selection of 0 wraps to a huge index, which at()
// answers with an exception.
const std::string& item_name(int selection) { return menu().items.at(static_cast<std::size_t>(selection - 1)); }

void load_tables(UtilitiesState& st) {
  common::guarded(st.ui(), common::book_location::kLoadCompany,
                  [&] { st.book.company = ledger::load_company(st.book.dos(), st.book.drives); });
  common::read_journal_state(st.book);
  load_chart(st);
}

void run_utilities_program(helpers::Runtime rt) {
  UtilitiesState st(rt);
  try {
    common::start_book_session(st.book, help_page::kMenu);
    st.folder = std::filesystem::absolute(st.book.dos().drive_folder(st.book.drives.data)).lexically_normal();
    load_chart(st);
    common::run_menu_loop(st.book, menu(),
                          common::MenuActions{[&st] { return long{st.book.transaction_count}; }, "TRANSACTIONS ON FILE",
                                              [&st] { load_tables(st); }, [&st](int item) { run_item(st, item); }});
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui(), damage.what());
  }
}

void register_utilities_program(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(common::kUtilitiesProgram, [rt] { run_utilities_program(rt); });
}

}  // namespace qb::utilities
