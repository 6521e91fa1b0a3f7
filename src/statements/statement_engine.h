#pragma once
// Producing one statement: columns, ratio denominators, layout width, printer set-up and
// the body (reports A-E) or the overview (report F).
#include "statements/balance_source.h"
#include "statements/chart_view.h"
#include "statements/fiscal_maps.h"
#include "statements/report_format.h"
#include "common/report_sink.h"
#include "statements/statement_columns.h"
#include "statements/statement_context.h"

namespace qb::statements {

// True when a statement A-E is laid out for 132 columns: a comparison column together with
// year-to-date columns or a ratio to the comparison.
bool statement_is_wide(const StatementSettings& settings, float compare_ratio_base);

// Produces report 1..6 from its loaded format into `sink`. Budget figures are 0 when no
// budget is in use. For the printer the set-up is sent before the report and the 80-column
// set-up after it. Returns true when Escape stopped the run (run.last_key is then Escape):
// the remaining reports of the run are to be skipped.
bool produce_report(const StatementContext& context, int report, const ReportFormat& format, RunState& run,
                    common::ReportSink& sink);

}  // namespace qb::statements
