#pragma once
// Screen parts the statements program's screens share: the title block, the frame of a
// chosen item, the key legends and the graphics adapter check.
#include <string>

#include "statements/program_state.h"
#include "statements/program_tables.h"

namespace qb::statements {

// "May 2026": the month name and the four-digit year of the open month.
std::string month_and_year(const StatementsState& st);
// Row 1: the product title centred in the highlight pair, the company name at column 1 and
// the month and year ending at column 73, both in the value colour.
void draw_title_block(StatementsState& st);
// The screen cleared, the title block, and the chosen menu item's name centred on row 2.
void draw_statements_frame(StatementsState& st);
void draw_statements_legend(StatementsState& st, Legend legend);
// False (after telling the user and waiting for a key) on a machine without the
// colour/graphics adapter.
bool check_graphics_adapter(StatementsState& st);

}  // namespace qb::statements
