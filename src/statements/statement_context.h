#pragma once
// What the statement computation works from: the chart, the balances, the fiscal year and
// the fixed texts.
#include <array>
#include <string_view>

#include "statements/balance_source.h"
#include "statements/chart_view.h"
#include "statements/fiscal_maps.h"
#include "statements/statement_tables.h"

namespace qb::statements {

struct StatementContext {
  const ChartView& chart;
  BalanceSource& balances;
  FiscalMaps maps;
  bool budget_in_use = false;
  std::array<std::string_view, 14> month_names = kMonthNames;
  std::array<std::string_view, 4> source_names = kSourceNames;
};

// State that lasts through one run of reports (one print request).
struct RunState {
  int page_lines = 40;  // the body limit; 46 from the overview on
  int last_key = 0;     // the last key read during output; Escape stops the run
};

}  // namespace qb::statements
