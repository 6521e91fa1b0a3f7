#pragma once
// Screen pieces every transactions function shares: the title block, the function
// heading, the key legend variants and the function refusal.
#include <initializer_list>
#include <string>

#include "common/keys.h"
#include "machine/keyboard.h"
#include "transactions/state.h"

namespace qb::transactions {

// The company name, the product title and the open month with its four-digit year, on
// `row` (2 on the menu, 1 on function screens).
void draw_title_block(TransactionsState& st, int row);
// Clears the screen and draws the heading of the running function.
void draw_function_heading(TransactionsState& st);

// " 908 " in the label colour and "TRANSACTIONS ON FILE" after it, from column 55 (further
// left when a long count would run past the last column).
void draw_transaction_count(TransactionsState& st, int row);
// The selection prompt of a function screen: a box from row `top` (20 unless told),
// column 26 to two rows below, column 52, with "ENTER SELECTION (" and the letters
// `letters` ("A-K") inside it on the middle row.
void draw_selection_box(TransactionsState& st, const std::string& letters, int top = 20);

// The title part of an account text: "CHECKING" of "1100 CHECKING".
std::string title_part(const std::string& account_text);
// A lookup's candidate `text` shown at (row, column) in the value colour, padded to
// `width`; returns the key read with the cursor at (row, cursor_column).
machine::Key offer_candidate_at(TransactionsState& st, int row, int column, int width, const std::string& text,
                                int cursor_column);

// Waits for a key with the cursor at (row, column), F10 showing `help_page`.
common::KeyPress read_key_at(TransactionsState& st, int row, int column, int help_page);

enum class Legend { kHelpOnly, kRecord, kSearch, kCancel, kNewMonth, kRecordOrSkip, kPrint, kMenu };
// Draws a legend variant; `balanced` false turns RECORD into "NOT BALANCED".
void draw_legend(TransactionsState& st, Legend legend, bool balanced = true);

}  // namespace qb::transactions
