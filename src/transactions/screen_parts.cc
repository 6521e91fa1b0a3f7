/*
 * Draws the pieces that the function screens have in common and reads single keys at a given
 * place. The texts come from the shared tables, and the company, open month, transaction count and
 * running function from the state. Nothing of that is changed here; only the help page is set,
 * just before read_key_at waits, so that help fits the prompt.
 */
#include "transactions/screen_parts.h"

#include <algorithm>

#include "common/keys.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "transactions/tables.h"

namespace qb::transactions {

void draw_title_block(TransactionsState& st, int row) {
  const ledger::MonthDirectory& dir = st.journal->directory;
  common::draw_title_block(st.ui, row, st.company.name(), dir.open_month, dir.open_year);
}

void draw_function_heading(TransactionsState& st) {
  common::Ui& ui = st.ui;
  common::clear_screen(ui);
  draw_title_block(st, 1);
  // The selection counts from 1 and the table from 0, so a function must have been selected before
  // this is called.
  const std::string& item = tables().menu_items[static_cast<std::size_t>(st.selection - 1)];
  common::plain_colour(ui);
  common::print_at(ui, 2, common::centre_column(item), item);
}

void draw_transaction_count(TransactionsState& st, int row) {
  common::Ui& ui = st.ui;
  std::string count = common::number_text(st.journal->transaction_count);
  const std::string words = "TRANSACTIONS ON FILE";
  // The text should end by column 80. A count of 7 characters and the 20 of the words give 81 - 27
  // = 54, one column left of the usual 55.
  int column = std::min(55, 81 - static_cast<int>(count.size() + words.size()));
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, row, column, count);
  common::plain_colour(ui);
  common::print(ui, words);
}

void draw_selection_box(TransactionsState& st, const std::string& letters, int top) {
  common::Ui& ui = st.ui;
  const std::string& prompt = tables().selection_prompt;
  common::apply_colour(ui, ui.colours.frame);
  common::draw_box(ui, top, 26, top + 2, 52);
  common::print_at(ui, top + 1, 28, prompt);
  // The letters go right after the bracket: with "(" at index 16 of the prompt they start in
  // column 28 + 16 + 1 = 45.
  common::print_at(ui, top + 1, 28 + static_cast<int>(prompt.find('(')) + 1, letters);
}

// The title starts at index 5, after a four-digit number and a blank. The size test matters
// because substr throws when the text is shorter than that.
std::string title_part(const std::string& account_text) { return account_text.size() > 5 ? account_text.substr(5) : ""; }

machine::Key offer_candidate_at(TransactionsState& st, int row, int column, int width, const std::string& text,
                                int cursor_column) {
  common::Ui& ui = st.ui;
  std::string shown = text;
  // Padding wipes what is left of a longer candidate shown before; a text longer than `width` is
  // cut.
  shown.resize(static_cast<std::size_t>(width), ' ');
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, row, column, shown);
  common::locate(ui, row, cursor_column, true);
  common::KeyPress key = common::read_key(ui);
  if (key.extended()) return machine::Key::extended_key(static_cast<std::uint8_t>(key.scan_code));
  return machine::Key::character(static_cast<std::uint8_t>(key.ch));
}

common::KeyPress read_key_at(TransactionsState& st, int row, int column, int help_page) {
  common::locate(st.ui, row, column, true);
  st.ui.help.help_page = help_page;
  return common::read_key(st.ui);
}

void draw_legend(TransactionsState& st, Legend legend, bool balanced) {
  int record = balanced ? 1 : 0;
  switch (legend) {
    case Legend::kHelpOnly: common::draw_legend(st.ui, 36, {}); break;
    case Legend::kRecord: common::draw_legend(st.ui, 16, {record, 2, 3}); break;
    case Legend::kSearch: common::draw_legend(st.ui, 16, {2, 3, 4}); break;
    case Legend::kCancel: common::draw_legend(st.ui, 22, {2, 3}); break;
    case Legend::kNewMonth: common::draw_legend(st.ui, 18, {3, 6}); break;
    case Legend::kRecordOrSkip: common::draw_legend(st.ui, 10, {record, 2, 3, 9}); break;
    case Legend::kPrint: common::draw_legend(st.ui, 16, {2, 3, 5}); break;
    case Legend::kMenu: common::draw_legend(st.ui, 28, {3}); break;
  }
}

}  // namespace qb::transactions
