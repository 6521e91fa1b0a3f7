#pragma once
// The company record COMPINF.ACT: 13 lines, each a text in double quotes.
//
//   line 1   company name          line 10  first month of the trend line
//   2-7      further details       line 11  year-end month "01".."12"
//   line 8   "E" = day-first dates line 12  fiscal year: two-digit year of its first month
//   line 9   "C" = cents entry     line 13  "Y" = budget in use
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/files.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kCompanyFile = "COMPINF.ACT";
inline constexpr const char* kDataMarkerFile = "DATA.ACT";
inline constexpr int kCompanyLines = 13;

struct Company {
  std::array<std::string, kCompanyLines + 1> ci;  // CI(1..13), quotes removed; ci[0] unused
  int year_end_month = 12;                        // M0
  int first_fiscal_month = 1;
  int fiscal_year = 0;     // two digits
  std::string fiscal_start;  // YYMM of the last month before the fiscal year
  std::string fiscal_end;    // YYMM of the last month of the fiscal year
  bool european_dates = false;
  bool cents_entry = false;
  bool budget_in_use = false;
  int trend_month = 1;
  const std::string& name() const { return ci[1]; }
};

// The derived values from CI(1..13) (index 0 unused). LedgerDamage when line 11 or 12 is
// not a month or a year.
Company company_from_values(const std::array<std::string, kCompanyLines + 1>& ci);
Company load_company(machine::Dos& dos, const Drives& drives);
// The 13 lines of COMPINF.ACT for CI(1..13), each in double quotes.
std::vector<std::string> company_lines(const std::array<std::string, kCompanyLines + 1>& ci);

// Whether a YYMMDD date lies in the fiscal year, and whether it lies after it.
bool in_fiscal_year(std::string_view date, const Company& company);
bool after_fiscal_year(std::string_view date, const Company& company);

}  // namespace qb::ledger
