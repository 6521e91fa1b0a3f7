/*
 * Lays out a statement as text, one report line at a time. compute_ratio_bases runs first, because
 * its sums decide which ratio columns exist; statement_page and write_statement_body then use the
 * finished StatementBody. BodyWriter sorts each line into page break, rule, plain label, range sum
 * or account list, and asks the PageWriter after each printed line whether to go on. Headings,
 * rules and amounts are built separately but describe the same columns, so a change of width in
 * one has to be made in the others.
 */
#include "statements/statement_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/format_amount.h"
#include "statements/account_walk.h"

namespace qb::statements {
namespace {

// These two texts are commands in a line's label field and are not printed as labels.
constexpr std::string_view kPageBreak = "FF";
constexpr std::string_view kAccountList = "##";
// The width of an amount pattern, 13 characters, plus the gap of two before the credit column.
constexpr int kCreditOffset = 15;

struct Sums {
  double period_1 = 0;
  double period_2 = 0;
  double ytd_1 = 0;
  double ytd_2 = 0;

  void add(const Columns& c, int a) {
    period_1 += c.period_1[a];
    period_2 += c.period_2[a];
    ytd_1 += c.ytd_1[a];
    ytd_2 += c.ytd_2[a];
  }
};

// n must not be negative, since the cast would turn it into a huge size.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The label of a line: `text` after `indent` blanks, padded or cut to `width`, at the end
// of `out`.
void append_label(std::string& out, int indent, std::string_view text, int width) {
  const std::size_t start = out.size();
  // The indent is held within the width, and resize then pads or cuts what follows. With width 33,
  // an indent of 5 and a text of 30 characters make 35, so the last two characters are lost.
  // Measuring from start protects what the line already holds.
  out.append(static_cast<std::size_t>(std::max(std::min(indent, width), 0)), ' ');
  out += text;
  out.resize(start + static_cast<std::size_t>(std::max(width, 0)), ' ');
}

void column_headings(const StatementBody& b, PageWriter& page) {
  const StatementSettings& s = b.settings;
  int lw = b.label_width;
  if (b.trial_balance) {
    page.write(spaces(lw) + "   DEBIT          CREDIT    ");
    page.end_line();
    page.write(spaces(lw) + "------------   ------------");
    page.end_line();
    return;
  }
  bool ratio_1 = b.bases.period_1 != 0;
  bool ratio_2 = b.bases.period_2 != 0;
  bool comparing = s.compare_source != 0;
  // The width a source needs beyond its first amount column: 8 for a ratio, 15 for year-to-date
  // and 8 for the ratio to that. With everything shown this is 31, and the dashes of 31 + 6 = 37
  // characters match the length of the titles line.
  auto width = [&](bool ratio) { return 8 * ratio + 15 * s.year_to_date + 8 * (ratio && s.year_to_date); };
  int w1 = width(ratio_1);
  int w2 = width(ratio_2);
  auto titles = [&](bool ratio) {
    std::string t = "PERIOD";
    if (ratio) t += "   RATIO";
    if (s.year_to_date) t += ratio ? "   YEAR-TO-DATE   RATIO" : "   YEAR-TO-DATE";
    return t;
  };
  const auto& names = b.context.source_names;
  page.empty_line();
  // Centres the eight-character source name over the dashes, which start at lw + 6 and are w1 + 6
  // long. For lw 33 and w1 31 the start is 53.5, rounded to 54.
  page.write(spaces(static_cast<int>(std::lround(lw + 5 + w1 / 2.0))));
  page.write(names[static_cast<std::size_t>(s.source)]);
  if (comparing) page.write(spaces(w1 + 8) + std::string(names[static_cast<std::size_t>(s.compare_source)]));
  page.end_line();
  page.write(spaces(lw + 6) + repeat('-', w1 + 6));
  if (comparing) page.write(spaces(10) + repeat('-', w2 + 6));
  page.end_line();
  page.write(spaces(lw + 6) + titles(ratio_1) + spaces(10));
  if (comparing) page.write(titles(ratio_2));
  page.end_line();
  page.empty_line();
}

// A ratio takes two blanks and six characters here, the same eight as the blank and
// seven-character pattern that ratio() writes. With all columns shown the rule is 44 characters
// for the first source and 47 for the comparison.
std::string rule_segments(const StatementBody& b, char c) {
  const StatementSettings& s = b.settings;
  bool ratio_1 = b.bases.period_1 != 0;
  bool ratio_2 = b.bases.period_2 != 0;
  std::string out = repeat(c, 13);
  if (ratio_1) out += "  " + repeat(c, 6);
  if (s.year_to_date) {
    out += "  " + repeat(c, 13);
    if (ratio_1) out += "  " + repeat(c, 6);
  }
  if (s.compare_source != 0) {
    out += "   " + repeat(c, 13);
    if (ratio_2) out += "  " + repeat(c, 6);
    if (s.year_to_date) {
      out += "  " + repeat(c, 13);
      if (ratio_2) out += "  " + repeat(c, 6);
    }
  }
  return out;
}

// Parses the patterns once for the whole body and keeps the running trial balance totals. It holds
// references only, so the body and the page must outlive it.
class BodyWriter {
 public:
  BodyWriter(const StatementBody& body, PageWriter& page)
      : b_(body),
        page_(page),
        amount_pattern_(common::NumberPattern::parse(body.amount_pattern)),
        ratio_pattern_(common::NumberPattern::parse(kAmountPatterns[2])) {}

  void run() {
    page_.start();
    if (!page_.page_check()) return;
    for (std::size_t i = 0; i < b_.lines.size(); ++i) {
      // Looked up ahead so that page_check knows a page break follows directly. The last line has
      // no successor, and the index test comes first to avoid reading past the end.
      next_is_break_ = i + 1 < b_.lines.size() && b_.lines[i + 1].text == kPageBreak;
      // A stop skips both the totals and the final footing.
      if (!line(b_.lines[i])) return;
    }
    if (b_.trial_balance) totals();
    page_.finish();
  }

 private:
  bool check() { return page_.page_check(false, next_is_break_); }

  // One report line; false when Escape stopped the body.
  bool line(const LineSettings& l) {
    if (l.text == kPageBreak) return page_.page_check(true, next_is_break_);
    // A text of one character is repeated as a rule, so a one-letter label cannot be printed as
    // such. "=" with no ratio, year-to-date or comparison gives 13 equals signs.
    if (l.text.size() == 1) {
      page_.write(spaces(b_.label_width) + rule_segments(b_, l.text[0]));
      page_.end_line();
      return check();
    }
    if (l.text != kAccountList) {
      append_label(page_.line(), l.indent, l.text, b_.label_width);
      // First account 0 means the line has no range: it prints its label and no amounts.
      if (l.first_account == 0) {
        page_.end_line();
        return check();
      }
      Sums sums;
      bool found = false;
      walk_accounts(b_.context.chart, b_.numbers, l.first_account, l.last_account, [&](int a) {
        found = true;
        sums.add(b_.columns, a);
        return true;
      });
      return amounts(sums, found, l.sign);
    }
    if (l.first_account == 0) {
      page_.empty_line();
      return check();
    }
    bool go_on = true;
    walk_accounts(b_.context.chart, b_.numbers, l.first_account, l.last_account, [&](int a) {
      // substr throws when its start lies past the end, so the start is limited to the length: a
      // text of three characters gives an empty label.
      std::string_view text = b_.context.chart.account_text[a];
      // Without numbers (reports A-D) the title alone, from the sixth character on.
      if (!b_.settings.show_numbers && !b_.trial_balance) text = text.substr(std::min<std::size_t>(5, text.size()));
      append_label(page_.line(), l.indent, text, b_.label_width);
      const Columns& c = b_.columns;
      // The values must follow the member order of Sums. All four are doubles, so a swap would
      // compile and print amounts in the wrong columns.
      go_on = amounts({c.period_1[a], c.period_2[a], c.ytd_1[a], c.ytd_2[a]}, true, l.sign);
      // False ends the walk at this account and is passed on to run(). A range without accounts
      // prints nothing and leaves go_on true.
      return go_on;
    });
    return go_on;
  }

  // An amount column after `gap` blanks.
  void amount(std::string_view gap, double value) {
    page_.write(gap);
    common::append_amount(page_.line(), amount_pattern_, value);
  }
  // The base must not be 0, which callers test first. The sign is dropped: -250 against 1000
  // prints as 0.25.
  void ratio(double value, float base) {
    page_.write(" ");
    common::append_amount(page_.line(), ratio_pattern_, std::fabs(value / static_cast<double>(base)));
  }

  bool amounts(const Sums& v, bool found, double sign) {
    const StatementSettings& s = b_.settings;
    double a = found ? v.period_1 : 0.0;
    if (b_.trial_balance) {
      // A negative balance is a credit: -120.50 moves 15 columns right, adds 120.50 to the credit
      // total and prints without a sign. Zero counts as a debit.
      if (a < 0) {
        page_.write(spaces(kCreditOffset));
        credit_total_ += -a;
      } else {
        debit_total_ += a;
      }
      a = std::fabs(a);
    }
    // Applied after the totals are taken, so a line's sign does not affect them.
    a *= sign;
    amount("", a);
    if (b_.bases.period_1 != 0) ratio(a, b_.bases.period_1);
    if (s.year_to_date) {
      a = sign * v.ytd_1;
      amount("  ", a);
      if (b_.bases.ytd_1 != 0) ratio(a, b_.bases.ytd_1);
    }
    if (s.compare_source != 0) {
      a = sign * v.period_2;
      amount("   ", a);
      if (b_.bases.period_2 != 0) ratio(a, b_.bases.period_2);
      if (s.year_to_date) {
        a = sign * v.ytd_2;
        amount("  ", a);
        if (b_.bases.ytd_2 != 0) ratio(a, b_.bases.ytd_2);
      }
    }
    page_.end_line();
    return check();
  }

  void totals() {
    int lw = b_.label_width;
    // TOTALS is set five columns further in than the first report line.
    int indent = b_.lines.empty() ? 0 : b_.lines[0].indent;
    page_.write(spaces(lw) + "------------   ------------");
    page_.end_line();
    append_label(page_.line(), indent + 5, "TOTALS", lw);
    amount("", debit_total_);
    amount("  ", credit_total_);
    page_.end_line();
    page_.write(spaces(lw) + "============   ============");
    page_.end_line();
  }

  const StatementBody& b_;
  PageWriter& page_;
  const common::NumberPattern amount_pattern_;
  const common::NumberPattern ratio_pattern_;
  bool next_is_break_ = false;
  double debit_total_ = 0;
  double credit_total_ = 0;
};

}  // namespace

RatioBases compute_ratio_bases(const StatementContext& context, const StatementSettings& settings,
                               const Columns& columns, const std::vector<int>& numbers, common::ReportSink& sink,
                               RunState& run) {
  PageWriter page(sink, run, {}, true);
  page.start();
  RatioBases bases;
  // Escape returns bases of 0, which look the same as a statement without ratios. The caller has
  // to test run.last_key to tell them apart.
  if (!page.page_check()) return bases;
  Sums sums;
  walk_accounts(context.chart, numbers, settings.range_from, settings.range_to,
                [&](int a) {
                  sums.add(columns, a);
                  return true;
                });
  if (!page.page_check()) return bases;
  // Narrowing rounds large sums: 16777217 becomes 16777216.
  bases.period_1 = static_cast<float>(sums.period_1);
  bases.period_2 = static_cast<float>(sums.period_2);
  bases.ytd_1 = static_cast<float>(sums.ytd_1);
  bases.ytd_2 = static_cast<float>(sums.ytd_2);
  return bases;
}

PageWriter::Page statement_page(const StatementBody& body, bool wide_print) {
  PageWriter::Page page;
  page.heading = body.settings.heading;
  page.footing = body.settings.footing;
  page.wide_print = wide_print;
  // Captures the body by reference, so the body must outlive the returned Page and any PageWriter
  // made from it.
  page.column_headings = [&body](PageWriter& w) { column_headings(body, w); };
  return page;
}

void write_statement_body(const StatementBody& body, PageWriter& page) { BodyWriter(body, page).run(); }

}  // namespace qb::statements
