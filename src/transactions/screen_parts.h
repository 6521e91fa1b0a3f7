#pragma once
// Screen pieces every transactions function shares: the title block, the function
// heading, the key legend variants and the function refusal.
#include <initializer_list>
#include <string>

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
// The selection prompt of a function screen: a box from row 20, column 26 to row 22,
// column 52 with "ENTER SELECTION (" and the letters `letters` ("A-K") inside it.
void draw_selection_box(TransactionsState& st, const std::string& letters);

enum class Legend { kHelpOnly, kRecord, kSearch, kCancel, kNewMonth, kRecordOrSkip, kPrint, kMenu };
// Draws a legend variant; `balanced` false turns RECORD into "NOT BALANCED".
void draw_legend(TransactionsState& st, Legend legend, bool balanced = true);

// A function not offered yet: says so on its screen and waits for a key.
void refuse_function(TransactionsState& st);

}  // namespace qb::transactions
