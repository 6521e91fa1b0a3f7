#pragma once
// Running an activity report or a check run (F5 on the report screen): the output channel
// opened, the start message answered, the report or checks written, the end of the report.
#include <string>

#include "common/report_sink.h"
#include "transactions/report_types.h"
#include "transactions/search_criteria.h"
#include "transactions/state.h"

namespace qb::transactions {

struct ReportSettings {
  SearchCriteria criteria;
  ReportType type = ReportType::kJournal;
  int starting_page = 1;
  common::OutputKind device = common::OutputKind::Printer;
  std::string file_name;  // DISK
  std::string date_text;  // the heading's report date; empty for none
};

void run_report(TransactionsState& st, const ReportSettings& settings);

}  // namespace qb::transactions
