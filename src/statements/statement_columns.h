#pragma once
// The per-account amount columns of a report.
#include <vector>

#include "statements/format_settings.h"
#include "statements/statement_context.h"

namespace qb::statements {

// Indexed by account record number 1..account_count ([0] is 0).
struct Columns {
  std::vector<double> ytd_1;     // balance at the end of to_month, from source
  std::vector<double> period_1;  // ytd_1 less the balance before from_month
  std::vector<double> ytd_2;     // the same for the comparison source (0 without one)
  std::vector<double> period_2;
};

// Fills the columns for `settings`, reading each balance record once per column. With
// `first_column_only` (the pie chart) only ytd_1 and period_1 are filled. Budget figures
// are 0 when no budget is in use.
Columns compute_columns(const StatementContext& context, const StatementSettings& settings,
                        bool first_column_only = false);

}  // namespace qb::statements
