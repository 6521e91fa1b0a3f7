#pragma once
// Producing every report the report list has an output for, in letter order, to the
// printer, the screen or its disk file. Escape stops the run.
#include "statements/program_state.h"
#include "statements/report_choices.h"
#include "statements/statement_context.h"

namespace qb::statements {

void print_reports(StatementsState& st, const ReportChoices& choices, RunState& run);

}  // namespace qb::statements
