#include "ledger/report_formats.h"

#include <algorithm>

#include "ledger/files.h"

namespace qb::ledger {
namespace {

struct Group {
  int from;
  int to;
  const char* title;
  bool listed;  // the detailed statement lists the group's accounts
};

struct Section {
  const char* title;
  int sign;
  std::vector<Group> groups;
  const char* total;
  int from;
  int to;
};

const std::vector<Section>& balance_sheet_sections() {
  static const std::vector<Section> sections{
      {"ASSETS", 1,
       {{1000, 1199, "CASH AND BANK", true},
        {1200, 1399, "RECEIVABLES", true},
        {1400, 1599, "OTHER CURRENT ASSETS", true},
        {1600, 1999, "FIXED ASSETS", true}},
       "TOTAL ASSETS", 1000, 1999},
      {"LIABILITIES", -1,
       {{2000, 2199, "PAYABLES", true},
        {2200, 2599, "OTHER LIABILITIES", true},
        {2600, 2999, "LONG-TERM LIABILITIES", true}},
       "TOTAL LIABILITIES", 2000, 2999},
      {"EQUITY", -1,
       {{3000, 3999, "CAPITAL", true}, {4000, 8999, "CURRENT EARNINGS", false}},
       "TOTAL EQUITY", 3000, 8999},
  };
  return sections;
}

const std::vector<Section>& income_sections() {
  static const std::vector<Section> sections{
      {"INCOME", -1, {{4000, 4999, "INCOME", true}}, "TOTAL INCOME", 4000, 4999},
      {"EXPENSES", 1,
       {{5000, 5999, "COST OF SALES", true},
        {6000, 6999, "OPERATING EXPENSES", true},
        {7000, 7999, "PAYROLL EXPENSES", true},
        {8000, 8999, "OTHER EXPENSES", true}},
       "TOTAL EXPENSES", 5000, 8999},
  };
  return sections;
}

class Lines {
 public:
  void add(const std::string& text, int indent, int from, int to, int sign) {
    lines_.push_back(ReportLine{{"0", text, std::to_string(indent), std::to_string(from), std::to_string(to),
                                 std::to_string(sign)}});
  }
  void label(const std::string& text, int indent) { add(text, indent, 0, 0, 1); }
  void blank() { add("##", 0, 0, 0, 1); }
  void rule(char c) { add(std::string(1, c), 0, 0, 0, 1); }
  const std::vector<ReportLine>& lines() const { return lines_; }

 private:
  std::vector<ReportLine> lines_;
};

bool has_accounts(const BookContent& book, int from, int to) {
  return std::any_of(book.accounts.begin(), book.accounts.end(),
                     [&](const AccountSpec& a) { return a.number >= from && a.number <= to; });
}

// A statement from its sections: detailed (every account listed) or summary (one line a
// group), closed by a grand total line.
Lines statement_lines(const BookContent& book, const std::vector<Section>& sections, bool detailed,
                      const char* grand_total, int grand_from, int grand_to) {
  Lines out;
  for (const auto& section : sections) {
    if (!has_accounts(book, section.from, section.to)) continue;
    out.label(section.title, 0);
    for (const auto& g : section.groups) {
      if (!has_accounts(book, g.from, g.to)) continue;
      if (detailed && g.listed) {
        out.label(g.title, 3);
        out.add("##", 6, g.from, g.to, section.sign);
        out.rule('-');
        out.add(std::string("TOTAL ") + g.title, 3, g.from, g.to, section.sign);
        out.blank();
      } else {
        out.add(g.title, 3, g.from, g.to, section.sign);
      }
    }
    out.rule('-');
    out.add(section.total, 0, section.from, section.to, section.sign);
    out.blank();
  }
  out.rule('=');
  out.add(grand_total, 0, grand_from, grand_to, -1);
  out.rule('=');
  return out;
}

Lines trial_balance_lines(const BookContent& book) {
  Lines out;
  for (int from = 1000; from <= 8000; from += 1000)
    if (has_accounts(book, from, from + 999)) out.add("##", 0, from, from + 999, 1);
  return out;
}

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
  int first_month = book.year_end_month == 12 ? 1 : book.year_end_month + 1;
  Settings s;
  s.to_month = book.year_end_month;
  Lines lines;
  switch (report) {
    case 1:
      s.title = "BALANCE SHEET";
      lines = statement_lines(book, balance_sheet_sections(), true, "TOTAL LIABILITIES AND EQUITY", 2000, 8999);
      break;
    case 2:
      s.title = "INCOME & EXPENSE";
      s.from_month = first_month;
      s.range_from = "4000";
      s.range_to = "4999";
      lines = statement_lines(book, income_sections(), true, "NET INCOME", 4000, 8999);
      break;
    case 3:
      s.title = "SUMMARY BALANCE SHEET";
      lines = statement_lines(book, balance_sheet_sections(), false, "TOTAL LIABILITIES AND EQUITY", 2000, 8999);
      break;
    case 4:
      s.title = "SUMMARY INCOME & EXPENSE";
      s.from_month = first_month;
      if (book.compare_with_budget) s.compare_source = 2;
      lines = statement_lines(book, income_sections(), false, "NET INCOME", 4000, 8999);
      break;
    case 5:
      s.title = "TRIAL BALANCE";
      lines = trial_balance_lines(book);
      break;
    default:
      s.title = "OVERVIEW";
      s.from_month = first_month;
      s.range_from = "4000";
      s.range_to = "8999";
      s.round_dollars = true;
      break;
  }
  ReportFormat format;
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
  std::copy(settings.begin(), settings.end(), format.setting.begin() + 1);
  format.lines = lines.lines();
  return format;
}

}  // namespace qb::ledger
