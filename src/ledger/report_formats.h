#pragma once
// The six report format files of a new book, AFORMAT.LDG .. FFORMAT.LDG, laid out as the
// statements program reads them: the number of report lines (" 12 "), nineteen settings
// lines, then six lines per report line (spare, text, indent, first account, last
// account, sign). The report lines are built for the accounts the chart has.
#include "ledger/book_content.h"
#include "ledger/report_format_file.h"

namespace qb::ledger {

// The format of report 1..6 for a new book.
ReportFormat default_format(int report, const BookContent& book);

}  // namespace qb::ledger
