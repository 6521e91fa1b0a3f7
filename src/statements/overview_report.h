#pragma once
// The overview (report F): each account of the report range with one column per period.
#include "statements/format_settings.h"
#include "common/report_sink.h"
#include "statements/statement_context.h"

namespace qb::statements {

// True when the overview of from_month..to_month is laid out for 132 columns: more than
// five periods.
bool overview_is_wide(const FiscalMaps& maps, const StatementSettings& settings);

// Writes the overview, printer set-up included (for the printer). Sets run.page_lines to
// 46 for the rest of the run. Stops at Escape.
void write_overview(const StatementContext& context, const StatementSettings& settings,
                    BalanceSource& balances, common::ReportSink& sink, RunState& run);

}  // namespace qb::statements
