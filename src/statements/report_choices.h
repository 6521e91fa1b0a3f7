#pragma once
// What the report list has chosen for each report: its output and, for a disk file, the
// file's name.
#include <array>
#include <string>

#include "statements/report_format.h"

namespace qb::statements {

enum OutputChoice { kNoOutput = 0, kPrintOutput = 1, kEditOutput = 2, kScreenOutput = 3, kDiskOutput = 4 };

struct ReportChoices {
  std::array<int, kReportCount + 1> output_choice{};  // 1..6; [0] is not used
  std::array<std::string, kReportCount + 1> output_file;
};

}  // namespace qb::statements
