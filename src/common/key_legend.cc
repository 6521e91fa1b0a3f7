/*
 * Builds each program's function-key table from one shared set of labels in which only F5 and F6
 * vary.
 */
#include "common/key_legend.h"

#include "machine/key_codes.h"

namespace qb::common {
namespace {

KeyLegend standard_legend(const char* five, const char* six) {
  KeyLegend legend;
  // The index is the key number. Other code looks up CANCEL as 2, MENU as 3 and HELP as 10, so the
  // order must not change.
  const char* labels[11] = {"",     "RECORD", "CANCEL",         "MENU",           "SEARCH", five,
                            six,    "ACTUAL AMOUNTS",           "BUDGET AMOUNTS", "SKIP",   "HELP"};
  for (int i = 1; i <= 10; ++i)
    legend.entries[static_cast<std::size_t>(i)] = KeyEntry{labels[i], "<F" + std::to_string(i) + ">", machine::scan::function_key(i)};
  return legend;
}

}  // namespace

KeyLegend menu_key_legend() { return standard_legend("SKIP", "END"); }

KeyLegend transactions_key_legend() {
  KeyLegend legend = standard_legend("PRINT", "START NEW MONTH");
  // Code 0 belongs to no function key; draw_legend uses this entry for its label.
  legend.entries[0] = KeyEntry{"NOT BALANCED", "", 0};
  return legend;
}

KeyLegend statements_key_legend() { return standard_legend("PRINT", "GRAPH"); }

KeyLegend book_program_key_legend() { return standard_legend("PRINT", "END"); }

}  // namespace qb::common
