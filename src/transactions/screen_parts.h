#pragma once
// Screen pieces every transactions function shares: the title block, the function
// heading, the key legend variants and the function refusal.
#include <initializer_list>

#include "transactions/state.h"

namespace qb::transactions {

// The company name, the product title and the open month with its four-digit year, on
// `row` (2 on the menu, 1 on function screens).
void draw_title_block(TransactionsState& st, int row);
// Clears the screen and draws the heading of the running function.
void draw_function_heading(TransactionsState& st);

enum class Legend { kHelpOnly, kRecord, kSearch, kCancel, kNewMonth, kRecordOrSkip, kPrint, kMenu };
// Draws a legend variant; `balanced` false turns RECORD into "NOT BALANCED".
void draw_legend(TransactionsState& st, Legend legend, bool balanced = true);

// A function not offered yet: says so on its screen and waits for a key.
void refuse_function(TransactionsState& st);

}  // namespace qb::transactions
