/*
 * Works out the month after the open one, shows both in a notice and waits for an answer before it
 * changes anything. The refusal at the year's end and F3 both return with the month directory
 * untouched. After F6 the directory in the shared state moves on, and control passes to the
 * automatic transactions.
 */
#include "transactions/new_month.h"

#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "transactions/automatic.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

constexpr int kNoticeHelpPage = 160;

// Reads the closing month from the directory, so it must run before open_month is changed. Month
// numbers index the name table directly, with 12 the highest.
void draw_notice(TransactionsState& st, int next) {
  common::Ui& ui = st.ui;
  const auto& months = tables().month_names;
  draw_function_heading(st);
  common::plain_colour(ui);
  common::draw_box(ui, 4, 19, 11, 61);
  common::apply_colour(ui, ui.colours.highlight);
  common::print_at(ui, 6, 33, "** NOTICE!! **");
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 8, 21, "YOU ARE ABOUT TO CLOSE . . ");
  common::plain_colour(ui);
  common::print(ui, months[static_cast<std::size_t>(st.journal->directory.open_month)]);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 9, 21, "AND OPEN . . . . . . . . . ");
  common::plain_colour(ui);
  common::print(ui, months[static_cast<std::size_t>(next)]);
  common::apply_colour(ui, ui.colours.frame);
  common::draw_box(ui, 20, 28, 22, 48);
  common::print_at(ui, 21, 30, "ENTER SELECTION _");
  draw_legend(st, Legend::kNewMonth);
}

// F6 to go on, F3 to leave; other keys ring the bell.
bool confirmed(TransactionsState& st) {
  common::Ui& ui = st.ui;
  for (;;) {
    // Column 46 is the underscore of the prompt, which starts at column 30 and has sixteen
    // characters before it.
    common::KeyPress key = read_key_at(st, 21, 46, kNoticeHelpPage);
    if (key.scan_code == ui.legend.key_code(3)) return false;
    if (key.scan_code == ui.legend.key_code(6)) return true;
    common::bell(ui);
  }
}

}  // namespace

void start_new_month(TransactionsState& st) {
  common::Ui& ui = st.ui;
  ledger::MonthDirectory& dir = st.journal->directory;
  if (dir.open_month == st.company.year_end_month) {
    common::show_message_box(ui, message::kEndOfYear, message::kUseUtilitiesNewYear, message::kSpacebarToContinue);
    common::wait_any_key(ui);
    return;
  }
  // The calendar wraps here, whatever month ends the fiscal year: 11 gives 12, and 12 gives 1.
  const int next = dir.open_month == 12 ? 1 : dir.open_month + 1;
  draw_notice(st, next);
  if (!confirmed(st)) return;
  // The new month lives in memory until the automatic transactions write the working
  // state, which they do on every way out.
  dir.open_month = next;
  // The year is kept as two digits and moves only on entering January, so 99 is followed by 0.
  if (next == 1) dir.open_year = (dir.open_year + 1) % 100;
  st.selection = kAutomatic;
  automatic_transactions(st);
}

}  // namespace qb::transactions
