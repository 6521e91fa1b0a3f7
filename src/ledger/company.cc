/*
 * Turns the thirteen text lines of the company file into a Company and back, and tests dates
 * against its fiscal year. Both directions use an array counted from 1, so an index equals its
 * line number. The fiscal bounds derived on loading are what the two date tests compare with.
 */
#include "ledger/company.h"

#include "ledger/damage.h"
#include "ledger/dates.h"

namespace qb::ledger {
namespace {

int small_number(const std::string& text, int low, int high, const char* what) {
  auto v = parse_int_line(text);
  if (!v || *v < low || *v > high)
    throw LedgerDamage(kCompanyFile, 0, std::string(what) + " \"" + text + "\" is not a number " +
                                            std::to_string(low) + ".." + std::to_string(high));
  return static_cast<int>(*v);
}

}  // namespace

Company company_from_values(const std::array<std::string, kCompanyLines + 1>& ci) {
  Company c;
  c.ci = ci;
  c.year_end_month = small_number(ci[11], 1, 12, "year-end month");
  c.fiscal_year = small_number(ci[12], 0, 99, "fiscal year");
  c.first_fiscal_month = c.year_end_month == 12 ? 1 : c.year_end_month + 1;
  // A fiscal year ending in December starts in the year it ends, any other ends in the next. Year
  // 85 gives bounds 8412 and 8512 for month 12, but 8503 and 8603 for month 3.
  int k = c.year_end_month == 12 ? 1 : 0;
  c.fiscal_start = yymm_text(c.fiscal_year - k, c.year_end_month);
  c.fiscal_end = yymm_text(c.fiscal_year - k + 1, c.year_end_month);
  c.european_dates = ci[8] == "E";
  c.cents_entry = ci[9] == "C";
  c.budget_in_use = ci[13] == "Y";
  // Unlike the year-end month, an unreadable or out-of-range trend month is not damage; the first
  // fiscal month stands in.
  auto trend = parse_int_line(ci[10]);
  c.trend_month = trend && *trend >= 1 && *trend <= 12 ? static_cast<int>(*trend) : c.first_fiscal_month;
  return c;
}

Company load_company(machine::Dos& dos, const Drives& drives) {
  auto lines = read_text_lines(dos, ledger_path(kCompanyFile, Disk::Data, drives));
  // Too few lines are refused; lines beyond the thirteenth are ignored.
  if (lines.size() < kCompanyLines)
    throw LedgerDamage(kCompanyFile, 0, "holds " + std::to_string(lines.size()) + " lines instead of 13");
  std::array<std::string, kCompanyLines + 1> ci;
  for (int i = 1; i <= kCompanyLines; ++i) ci[static_cast<std::size_t>(i)] = unquote_line(lines[static_cast<std::size_t>(i - 1)]);
  return company_from_values(ci);
}

std::vector<std::string> company_lines(const std::array<std::string, kCompanyLines + 1>& ci) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kCompanyLines; ++i) lines.push_back(quote_line(ci[static_cast<std::size_t>(i)]));
  return lines;
}

bool in_fiscal_year(std::string_view date, const Company& company) {
  // The start is exclusive and the end inclusive: with bounds 8503 and 8603, dates from April 85
  // to March 86 lie inside.
  return compare_yymm(date.substr(0, 4), company.fiscal_start) > 0 &&
         compare_yymm(date.substr(0, 4), company.fiscal_end) <= 0;
}

bool after_fiscal_year(std::string_view date, const Company& company) {
  return compare_yymm(date.substr(0, 4), company.fiscal_end) > 0;
}

}  // namespace qb::ledger
