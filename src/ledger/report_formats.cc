/*
 * Builds the format a new book starts with for each report. Two fixed tables of sections describe
 * the balance sheet and the income statement, and statement_lines turns either into report lines,
 * detailed or summary, leaving out what the book's chart has no accounts for. default_format picks
 * the lines and the few settings that differ between reports, then lays the settings out in file
 * order. Since the lines depend on the accounts present, the chart must be complete in BookContent
 * before the call.
 */
#include "ledger/report_formats.h"

#include <algorithm>

#include "ledger/account_classes.h"
#include "ledger/files.h"

namespace qb::ledger {
namespace {

// Stands for a line that covers no accounts, such as a title, a rule or a blank line.
constexpr AccountRange kNoRange{0, 0};
// Liabilities, equity and the year's earnings: the credit side of the balance sheet.
constexpr AccountRange kLiabilitiesAndEquity{2000, kIncomeAndExpenseAccounts.to};

struct Group {
  AccountRange range;
  const char* title;
  bool listed;  // the detailed statement lists the group's accounts
};

// `sign` is -1 where balances are normally credits, which are negative in the ledger, so that
// liabilities, equity and income print as positive amounts. `range` spans the groups and serves
// both the total line and the test whether the section appears at all.
struct Section {
  const char* title;
  int sign;
  std::vector<Group> groups;
  const char* total;
  AccountRange range;
};

const std::vector<Section>& balance_sheet_sections() {
  // Built on the first call and shared afterwards, so callers get a reference that stays valid.
  // Equity reaches into the income and expense accounts because the year's earnings are not yet
  // closed into capital; without them the two sides of the sheet would differ. Those accounts are
  // not listed one by one here, as the income statement does that.
  static const std::vector<Section> sections{
      {"ASSETS", 1,
       {{kCashAccounts, "CASH AND BANK", true},
        {kReceivablesAccounts, "RECEIVABLES", true},
        {kOtherSourceAssets, "OTHER CURRENT ASSETS", true},
        {{1600, 1999}, "FIXED ASSETS", true}},
       "TOTAL ASSETS", {1000, 1999}},
      {"LIABILITIES", -1,
       {{kPayablesAccounts, "PAYABLES", true},
        {kOtherSourceLiabilities, "OTHER LIABILITIES", true},
        {{2600, 2999}, "LONG-TERM LIABILITIES", true}},
       "TOTAL LIABILITIES", {2000, 2999}},
      {"EQUITY", -1,
       {{{3000, 3999}, "CAPITAL", true}, {kIncomeAndExpenseAccounts, "CURRENT EARNINGS", false}},
       "TOTAL EQUITY", {3000, kIncomeAndExpenseAccounts.to}},
  };
  return sections;
}

const std::vector<Section>& income_sections() {
  static const std::vector<Section> sections{
      {"INCOME", -1, {{{4000, 4999}, "INCOME", true}}, "TOTAL INCOME", {4000, 4999}},
      {"EXPENSES", 1,
       {{{5000, 5999}, "COST OF SALES", true},
        {{6000, 6999}, "OPERATING EXPENSES", true},
        {{7000, 7999}, "PAYROLL EXPENSES", true},
        {{8000, 8999}, "OTHER EXPENSES", true}},
       "TOTAL EXPENSES", {5000, 8999}},
  };
  return sections;
}

class Lines {
 public:
  // The values follow the field order of line_field: spare, text, indent, first account, last
  // account, sign. Numbers are stored as text, so a total for 1000-1999 ends in "1000", "1999",
  // "1".
  void add(const std::string& text, int indent, AccountRange range, int sign) {
    lines_.push_back(ReportLine{{"0", text, std::to_string(indent), std::to_string(range.from),
                                 std::to_string(range.to), std::to_string(sign)}});
  }
  void label(const std::string& text, int indent) { add(text, indent, kNoRange, 1); }
  // The same "##" text with a real range stands for the accounts of that range, so it is the empty
  // range that makes this a blank line.
  void blank() { add("##", 0, kNoRange, 1); }
  void rule(char c) { add(std::string(1, c), 0, kNoRange, 1); }
  const std::vector<ReportLine>& lines() const { return lines_; }

 private:
  std::vector<ReportLine> lines_;
};

bool has_accounts(const BookContent& book, AccountRange range) {
  return std::any_of(book.accounts.begin(), book.accounts.end(),
                     [&](const AccountSpec& a) { return range.contains(a.number); });
}

// A statement from its sections: detailed (every account listed) or summary (one line a
// group), closed by a grand total line.
Lines statement_lines(const BookContent& book, const std::vector<Section>& sections, bool detailed,
                      const char* grand_total, AccountRange grand_range) {
  Lines out;
  for (const auto& section : sections) {
    // A section without accounts drops out whole, title and total included, so a book with an
    // empty chart gets only the grand total between its two rules.
    if (!has_accounts(book, section.range)) continue;
    out.label(section.title, 0);
    for (const auto& g : section.groups) {
      if (!has_accounts(book, g.range)) continue;
      // A group that is not listed takes the single-line form even in the detailed statement, as
      // CURRENT EARNINGS does.
      if (detailed && g.listed) {
        out.label(g.title, 3);
        out.add("##", 6, g.range, section.sign);
        out.rule('-');
        out.add(std::string("TOTAL ") + g.title, 3, g.range, section.sign);
        out.blank();
      } else {
        out.add(g.title, 3, g.range, section.sign);
      }
    }
    out.rule('-');
    out.add(section.total, 0, section.range, section.sign);
    out.blank();
  }
  out.rule('=');
  // Printed even when no section was. The sign is -1 because both grand totals are credit sums:
  // income of -5000 and expenses of 3000 add up to -2000 and show as a net income of 2000.
  out.add(grand_total, 0, grand_range, -1);
  out.rule('=');
  return out;
}

Lines trial_balance_lines(const BookContent& book) {
  Lines out;
  // One listing line for each block of a thousand numbers in use, with neither titles nor totals.
  // Accounts are shown with sign 1, so credits stay negative.
  for (int from = kAccountNumbers.from; from < kAccountNumbers.to; from += 1000) {
    AccountRange thousand{from, from + 999};
    if (has_accounts(book, thousand)) out.add("##", 0, thousand, 1);
  }
  return out;
}

// The defaults suit a balance report: starting at month 0, the beginning balance, and compared
// with source 0. default_format replaces to_month with the book's year-end month.
struct Settings {
  std::string title;
  int from_month = 0;
  int to_month = 12;
  int compare_source = 0;
  std::string range_from, range_to;
  bool round_dollars = false;
};

}  // namespace

ReportFormat default_format(int report, const BookContent& book) {
  // The month after the year-end, wrapping at December: a year ending in 6 starts in 7, one ending
  // in 12 starts in 1.
  int first_month = book.year_end_month == 12 ? 1 : book.year_end_month + 1;
  Settings s;
  s.to_month = book.year_end_month;
  Lines lines;
  switch (report) {
    case 1:
      s.title = "BALANCE SHEET";
      lines = statement_lines(book, balance_sheet_sections(), true, "TOTAL LIABILITIES AND EQUITY", kLiabilitiesAndEquity);
      break;
    case 2:
      s.title = "INCOME & EXPENSE";
      // Starting at the first month instead of 0 leaves the beginning balance out, so the
      // statement covers the year's activity.
      s.from_month = first_month;
      s.range_from = "4000";
      s.range_to = "4999";
      lines = statement_lines(book, income_sections(), true, "NET INCOME", kIncomeAndExpenseAccounts);
      break;
    case 3:
      s.title = "SUMMARY BALANCE SHEET";
      lines = statement_lines(book, balance_sheet_sections(), false, "TOTAL LIABILITIES AND EQUITY", kLiabilitiesAndEquity);
      break;
    case 4:
      s.title = "SUMMARY INCOME & EXPENSE";
      s.from_month = first_month;
      if (book.compare_with_budget) s.compare_source = 2;
      lines = statement_lines(book, income_sections(), false, "NET INCOME", kIncomeAndExpenseAccounts);
      break;
    case 5:
      s.title = "TRIAL BALANCE";
      lines = trial_balance_lines(book);
      break;
    // Report 6 and any other number end up here. `lines` stays empty, so the overview's format has
    // settings but a line count of 0.
    default:
      s.title = "OVERVIEW";
      s.from_month = first_month;
      s.range_from = std::to_string(kIncomeAndExpenseAccounts.from);
      s.range_to = std::to_string(kIncomeAndExpenseAccounts.to);
      s.round_dollars = true;
      break;
  }
  ReportFormat format;
  // Position decides the meaning: element i becomes setting i + 1, so an entry added or moved here
  // shifts those after it. The comparison months, settings 13 and 14, repeat the report's own
  // months, so both columns cover the same period.
  const std::array<std::string, kSettingCount> settings{book.company, s.title, "", "",  // headings 1-4
                                                        "", "", "", "",                // footings 1-4
                                                        " 1",
                                                        std::to_string(s.from_month),
                                                        std::to_string(s.to_month),
                                                        " " + std::to_string(s.compare_source),
                                                        std::to_string(s.from_month),
                                                        std::to_string(s.to_month),
                                                        s.round_dollars ? "Y" : "N",
                                                        s.range_from,
                                                        s.range_to,
                                                        "N",
                                                        "Y"};
  // Copied from index 1 on, because setting[0] is not used and the setting numbers start at 1.
  std::copy(settings.begin(), settings.end(), format.setting.begin() + 1);
  format.lines = lines.lines();
  return format;
}

}  // namespace qb::ledger
