#pragma once
// The six report format files of a new book, AFORMAT.LDG .. FFORMAT.LDG, laid out as the
// statements program reads them: the number of report lines (" 12 "), nineteen settings
// lines, then six lines per report line (spare, text, indent, first account, last
// account, sign). The report lines are built for the accounts the chart has.
#include <string>
#include <vector>

#include "ledger/book_content.h"

namespace qb::ledger {

inline constexpr int kReportCount = 6;
inline constexpr int kFormatSettings = 19;
inline constexpr int kReportLineFields = 6;
inline constexpr int kMaxReportLines = 101;

// "AFORMAT.LDG" for report 1 .. "FFORMAT.LDG" for report 6.
std::string format_file_name(int report);
std::vector<std::string> format_file_lines(int report, const BookContent& book);

}  // namespace qb::ledger
