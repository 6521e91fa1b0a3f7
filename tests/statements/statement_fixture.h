#pragma once
// A tiny chart, a scripted balance source and a scripted output for statement tests.
#include <array>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "statements/balance_source.h"
#include "statements/chart_view.h"
#include "statements/report_format.h"
#include "common/report_sink.h"

namespace qb::statements::test {

// Eight accounts; record 8 (1500) sorts between records 2 and 3.
inline ChartView tiny_chart() {
  return {{"0000 NO SOURCE ACCOUNT", "1100 CASH IN BANK", "1200 ACCOUNTS RECEIVABLE", "2000 ACCOUNTS PAYABLE",
           "3000 CAPITAL", "4000 SALES", "5000 RENT", "7500 INTEREST INCOME", "1500 EQUIPMENT"},
          {0, 1, 2, 8, 3, 4, 5, 6, 7},
          {0, 3, 2, 4, 1, 8, 7, 6, 5}};
}

class FakeBalances : public BalanceSource {
 public:
  using Slots = std::array<double, 13>;
  FakeBalances() {
    // Current year: slot 0 Beginning, slot m the end of month m.
    for (int m = 0; m <= 12; ++m) {
      set(1, 1, m, 1000 + 100 * m);  // 1100 cash
      set(1, 2, m, 500);             // 1200 receivables
      set(1, 3, m, -300);            // 2000 payables
      set(1, 4, m, -3200);           // 3000 capital
      set(1, 5, m, -250 * m);        // 4000 sales
      set(1, 6, m, 150 * m);         // 5000 rent
      set(1, 7, m, -10 * m);         // 7500 interest
      set(1, 8, m, 2000);            // 1500 equipment
      set(3, 1, m, 800);             // previous year: cash only
      set(2, 5, m, -200 * m);        // budget: sales only
    }
  }
  void set(int source, int account, int slot, double amount) { table_[{source, account}][slot] = amount; }

  double balance_amount(int source, int account, int slot) override {
    ++reads_[source];
    last_[source] = table_[{source, account}];
    return last_[source][slot];
  }
  double slot_amount(int source, int slot) override {
    ++reads_[source];
    return last_[source][slot];
  }
  int reads(int source) { return reads_[source]; }

 private:
  std::map<std::pair<int, int>, Slots> table_;
  std::map<int, Slots> last_;
  std::map<int, int> reads_;
};

// Records everything written; printer set-ups and key waits appear in the text as
// "[132]", "[80]", "[reset]" and "[wait]".
class FakeSink : public common::ReportSink {
 public:
  explicit FakeSink(common::OutputKind kind = common::OutputKind::Disk) : kind_(kind) {}
  common::OutputKind kind() const override { return kind_; }
  void write(std::string_view text) override { out.append(text); }
  int poll_key() override {
    ++probes;
    if (polls.empty()) return 0;
    int k = polls.front();
    polls.pop_front();
    return k;
  }
  int wait_any_key() override {
    out += "[wait]";
    if (waits.empty()) return 'x';
    int k = waits.front();
    waits.pop_front();
    return k;
  }
  void ring_bell() override { ++bells; }
  void printer_setup(bool wide_print) override { out += wide_print ? "[132]" : "[80]"; }
  void printer_reset() override { out += "[reset]"; }

  std::string out;
  std::deque<int> polls;  // keys seen by the successive keyboard probes (then none)
  std::deque<int> waits;  // keys that end the waits (then "x")
  int probes = 0;
  int bells = 0;

 private:
  common::OutputKind kind_;
};

struct Line {
  std::string text;
  std::string indent;
  std::string first;
  std::string last;
  std::string sign;
};

// A format from its settings 1..19 and report lines.
inline ReportFormat make_format(const std::vector<std::string>& settings, const std::vector<Line>& lines) {
  ReportFormat f;
  for (std::size_t i = 0; i < settings.size() && i < kSettingCount; ++i) f.setting[i + 1] = settings[i];
  for (const Line& l : lines) f.lines.push_back({{"", l.text, l.indent, l.first, l.last, l.sign}});
  return f;
}

// Settings with two headings and one footing; the rest as given.
inline std::vector<std::string> settings(std::string source, std::string from, std::string to,
                                         std::string compare = "0", std::string compare_from = "",
                                         std::string compare_to = "", std::string round = "N",
                                         std::string range_from = "", std::string range_to = "",
                                         std::string ytd = "N", std::string numbers = "Y") {
  return {"ACME CO", "BALANCE SHEET", "", "", "PAGE FOOT", "", "", "",
          source, from, to, compare, compare_from, compare_to, round, range_from, range_to, ytd, numbers};
}

inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A closed line: the text, a blank and CR LF.
inline std::string ln(const std::string& text) { return text + " \r\n"; }
// n lines holding one blank.
inline std::string blank_lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " \r\n";
  return s;
}

}  // namespace qb::statements::test
