#pragma once
// The bar and trend graph item of the statements menu: the account named by number or by
// title (a title prefix can be browsed), then F6 for its bar graph and, after a key, its
// trend graph; F2 names another account and F3 goes back to the menu.
#include "statements/program_state.h"

namespace qb::statements {

void bar_trend_graph(StatementsState& st);

}  // namespace qb::statements
