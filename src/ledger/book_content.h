#pragma once
// What a new book holds before it is written out: the company, the chart with its opening
// balances, the names, and (for the demo) a previous year and a budget.
#include <optional>
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/decimal.h"
#include "ledger/names.h"

namespace qb::ledger {

struct AccountSpec {
  int number = 0;
  std::string title;
  Decimal opening;        // debit positive
  Decimal last_document;  // the last check or invoice number used
  Slots previous{};       // previous-year running balances
  Slots budget{};         // budget, running form
};

struct NameSpec {
  std::string name;
  Address address;
};

struct BookContent {
  std::string company;
  std::array<std::string, 6> company_details;  // COMPINF.ACT lines 2-7
  bool european_dates = false;  // COMPINF.ACT line 8 "E"
  bool cents_entry = false;     // line 9 "C"
  int year_end_month = 12;
  int fiscal_year = 0;  // two digits
  int open_month = 1;
  int open_year = 0;  // two digits
  bool budget_in_use = false;
  bool compare_with_budget = false;  // the summary income statement shows the budget beside
  std::vector<AccountSpec> accounts;  // index order
  std::vector<NameSpec> names;
};

}  // namespace qb::ledger
