/*
 * Builds the constant texts and screen positions on the first call of tables() and returns a
 * reference to that same object on later calls. The lambda fills a local Tables, and the static
 * copy is const, so callers can keep the reference.
 */
#include "transactions/tables.h"

namespace qb::transactions {

const Tables& tables() {
  static const Tables t = [] {
    Tables t;
    t.menu_items = {"ENTER TRANSACTIONS", "SEARCH/EDIT TRANSACTIONS", "PRINT ACTIVITY REPORTS/CHECKS",
                    "RECONCILE", "AUTOMATIC TRANSACTIONS", "START NEW MONTH", "RETURN TO MAIN MENU"};
    t.report_types = {"JOURNAL", "ACCOUNTS", "SPECIAL", "NAMES", "CHECKS"};
    t.output_devices = {"PRINTER", "DISK", "SCREEN"};
    t.search_fields = {"SOURCE ACCOUNT", "DATE", "SOURCE AMT", "DOCUMENT #", "NAME", "MEMO", "FLAG", "CLEARED"};
    t.number_patterns = {"#########,.##", "########,.##", "#######", "########,.##-", "#####", "**$#####,.##"};
    t.month_names = {"",     "January", "February",  "March",   "April",    "May",     "June",
                     "July", "August",  "September", "October", "November", "December"};
    t.entry_positions = {FieldPosition{},
                         {3, 21, 35}, {4, 21, 8}, {5, 21, 11}, {6, 21, 6}, {7, 21, 28}, {8, 21, 35},
                         {9, 21, 1},  {10, 21, 1}};
    // Line k puts two fields on row 13 + k: k = 1 fills indices 9 and 10 on row 14, k = 8 fills 23
    // and 24 on row 21, the end of the array.
    for (int k = 1; k <= 8; ++k) {
      t.entry_positions[static_cast<std::size_t>(7 + 2 * k)] = {13 + k, 9, 35};
      t.entry_positions[static_cast<std::size_t>(8 + 2 * k)] = {13 + k, 46, 11};
    }
    t.selection_positions = {FieldPosition{4, 21, 35}, {5, 21, 35}, {6, 21, 8}, {7, 21, 11}, {8, 21, 6},
                             {9, 21, 28}, {10, 21, 35}, {11, 21, 1}, {12, 21, 1}, {13, 21, 2},
                             {14, 21, 5}, {15, 21, 8}};
    return t;
  }();
  return t;
}

}  // namespace qb::transactions
