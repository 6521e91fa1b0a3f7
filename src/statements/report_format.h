#pragma once
// The report formats as the statements program uses them; the file layout is the ledger
// layer's (ledger/report_format_file.h).
#include "ledger/report_format_file.h"

namespace qb::statements {

using ledger::format_file_name;
using ledger::kDamagedFormatCode;
using ledger::kMaxReportLines;
using ledger::kOverview;
using ledger::kReportCount;
using ledger::kReports;
using ledger::kSettingCount;
using ledger::kTrialBalance;
using ledger::load_format;
using ledger::ReportFormat;
using ledger::ReportInfo;
using ledger::ReportLine;
using ledger::save_format;
namespace setting = ledger::setting;
namespace line_field = ledger::line_field;

}  // namespace qb::statements
