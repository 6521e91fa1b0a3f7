#pragma once
// The pie chart item of the statements menu: the setup screen with its rows A-E, their
// edits, F2 back to the defaults, F6 to draw the chart and F3 back to the menu.
#include "statements/program_state.h"

namespace qb::statements {

void pie_chart(StatementsState& st);

}  // namespace qb::statements
