/*
 * Runs the statements program from start-up through its menu. The state is built once per run and
 * shared by every menu item. The menu loop has no normal end: it is left through
 * return_to_main_menu, which does not return, or by an exception. ContinueAtMenu is caught inside
 * the loop and leads back to the menu, while ledger damage and a pending batch pass through to
 * run_statements_program, which reports them.
 */
#include "statements/program.h"

#include "common/notices.h"

#include "common/menus.h"
#include "common/program_names.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/damage.h"
#include "statements/bar_trend_graph.h"
#include "statements/pie_chart.h"
#include "ledger/write_batch.h"
#include "statements/program_files.h"
#include "statements/program_tables.h"
#include "statements/report_list.h"
#include "statements/statements_screen.h"

namespace qb::statements {
namespace {

const common::MenuLayout& layout() { return common::kStatementsMenuLayout; }

void draw_menu(StatementsState& st) {
  common::Ui& ui = st.ui;
  common::clear_screen(ui);
  draw_title_block(st);
  common::plain_colour(ui);
  common::print_at(ui, 2, common::centre_column(kProgramTitle), kProgramTitle);
  common::draw_menu_items(ui, layout(), statements_menu_items());
  draw_statements_legend(st, Legend::kHelp);
}

// A digit, then Enter to go or F2 to choose again.
int choose(StatementsState& st) {
  const int n = static_cast<int>(statements_menu_items().size());
  for (;;) {
    int selection = common::ask_selection(st.ui, layout(), n);
    if (common::confirm_selection(st.ui, layout(), statements_menu_items(), selection)) return selection;
    // Reached when the selection was not confirmed; the menu's legend is drawn again before the
    // next question.
    draw_statements_legend(st, Legend::kHelp);
  }
}

void run_item(StatementsState& st, int selection) {
  // Recorded before the item runs, so the state already names the chosen item while it is working.
  st.menu_choice = selection;
  switch (selection) {
    case kPrintEditReports: report_list(st); break;
    case kPieChart: pie_chart(st); break;
    case kBarTrendGraph: bar_trend_graph(st); break;
    // Takes the fourth item, RETURN TO MAIN MENU. That call does not return, so the menu is not
    // drawn again.
    default: return_to_main_menu(st);
  }
}

void menu_loop(StatementsState& st) {
  for (;;) {
    // The try block sits inside the loop, so a failed item costs only that item: the state
    // survives and the menu is drawn afresh.
    try {
      draw_menu(st);
      run_item(st, choose(st));
    } catch (const common::ContinueAtMenu&) {
      // A failure sent the program back to its menu.
    }
  }
}

}  // namespace

const common::MenuItems& statements_menu_items() {
  static const common::MenuItems items{"PRINT/EDIT REPORTS", "PIE CHART", "BAR/TREND GRAPH", "RETURN TO MAIN MENU"};
  return items;
}

void run_statements_program(helpers::Runtime rt) {
  // Declared outside the try block because the handlers below still need its screen.
  StatementsState st(rt);
  try {
    start_up(st);
    menu_loop(st);
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui, damage.what());
  } catch (const ledger::BatchPending& pending) {
    common::report_unfinished_change_and_end(st.ui, pending.what());
  }
}

void register_statements_program(machine::Loader& loader, helpers::Runtime rt) {
  // The runtime is captured by value, since the loader calls this after the registering function
  // has returned. Each start builds a new state.
  loader.register_program(common::kStatementsProgram, [rt] { run_statements_program(rt); });
}

}  // namespace qb::statements
