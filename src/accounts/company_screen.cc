// COMPANY INFORMATION: the thirteen values of the company record, lettered A to M.
#include <optional>

#include "accounts/balance_changes.h"
#include "accounts/screens.h"
#include "common/form.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "ledger/dates.h"

#include <cctype>

namespace qb::accounts {
namespace {

using CompanyValues = std::array<std::string, ledger::kCompanyLines + 1>;

// Field i is CI(i + 1).
enum Field { kName = 0, kDayFirst = 7, kCents = 8, kTrendMonth = 9, kYearEnd = 10, kFiscalYear = 11, kBudgetInUse = 12 };

struct FieldInfo {
  const char* label;
  int width;
  int help_page;
};
// The order has to follow Field, because f picks the entry here, the form's text and the screen
// row 4 + f alike.
constexpr FieldInfo kFields[ledger::kCompanyLines] = {
    {"COMPANY NAME", 30, help_page::kCompanyText},   {"ADDRESS LINE 1", 30, help_page::kCompanyText},
    {"ADDRESS LINE 2", 30, help_page::kCompanyText}, {"CITY", 30, help_page::kCompanyText},
    {"STATE", 30, help_page::kCompanyText},          {"ZIP CODE", 30, help_page::kCompanyText},
    {"PHONE", 30, help_page::kCompanyText},          {"DATES DAY FIRST", 1, help_page::kDatesAndCents},
    {"CENTS ENTRY", 1, help_page::kDatesAndCents},   {"TREND LINE FROM", 2, help_page::kFiscalYear},
    {"YEAR-END MONTH", 2, help_page::kFiscalYear},   {"FISCAL YEAR", 4, help_page::kFiscalYear},
    {"BUDGET IN USE", 1, help_page::kDatesAndCents},
};
constexpr int kYearRow = 4 + kFiscalYear;

bool is_yes_no(int f) { return f == kDayFirst || f == kCents || f == kBudgetInUse; }

std::string yes_no(bool yes) { return yes ? "Y" : "N"; }

// The bounds are inclusive and are tested before the cast to int, so a value too large for an int
// is refused, not cut short.
std::optional<int> number_in(const std::string& text, int low, int high) {
  auto v = ledger::parse_int_line(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<int>(*v);
}

// The form's texts of the company values: Y/N for the switches, the four-digit year.
std::vector<std::string> shown_values(const ledger::Company& c) {
  // ci[0] is left out, so texts[f] is ci[f + 1]. The switches, months and year are then replaced
  // by the text of their decoded values, so what is shown can differ from what is stored.
  std::vector<std::string> texts(c.ci.begin() + 1, c.ci.end());
  texts[kDayFirst] = yes_no(c.european_dates);
  texts[kCents] = yes_no(c.cents_entry);
  texts[kBudgetInUse] = yes_no(c.budget_in_use);
  texts[kTrendMonth] = std::to_string(c.trend_month);
  texts[kYearEnd] = std::to_string(c.year_end_month);
  texts[kFiscalYear] = std::to_string(ledger::full_year(c.fiscal_year));
  return texts;
}

// Puts the text in its standard form as well as checking it: "07" becomes "7" for a month and "26"
// becomes "2026" for the year. company_values compares with texts made the same way, so a value
// retyped in another form counts as unchanged.
std::optional<std::string> check_value(int f, std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.find('"') != std::string::npos) return "** A VALUE CANNOT HOLD A DOUBLE QUOTE **";
  if (f == kName && text.empty()) return "** THE COMPANY NEEDS A NAME **";
  if (is_yes_no(f) && text != "Y" && text != "N") return "** TYPE Y OR N **";
  if (f == kTrendMonth || f == kYearEnd) {
    auto month = number_in(text, 1, 12);
    if (!month) return "** A MONTH IS A NUMBER FROM 1 TO 12 **";
    text = std::to_string(*month);
  }
  if (f == kFiscalYear) {
    auto year = number_in(text, 0, 9999);
    if (year && text.size() <= 2) year = ledger::full_year(*year);
    // A year has to come back from its own last two digits: 1975 gives 75, then 2075, and is
    // refused. Only one or two typed digits are expanded first, so "026" stays 26 and is refused
    // too.
    if (!year || *year != ledger::full_year(*year % 100)) return "** THE YEAR LIES FROM 1980 TO 2079 **";
    text = std::to_string(*year);
  }
  return std::nullopt;
}

// Keeps the last two digits with a leading zero, so 2007 gives "07". A negative v would give
// characters that are not digits.
std::string two_digits(int v) {
  return std::string{static_cast<char>('0' + v % 100 / 10), static_cast<char>('0' + v % 10)};
}

// CI(1..13) from the form; a value that was not changed keeps its stored text.
CompanyValues company_values(const common::Form& form, const ledger::Company& before) {
  const std::vector<std::string> shown = shown_values(before);
  CompanyValues ci = before.ci;
  for (int f = 0; f < ledger::kCompanyLines; ++f) {
    const std::string& text = form.text(f);
    if (text == shown[static_cast<std::size_t>(f)]) continue;
    std::string& value = ci[static_cast<std::size_t>(f + 1)];
    switch (f) {
      case kDayFirst: value = text == "Y" ? "E" : ""; break;
      case kCents: value = text == "Y" ? "C" : ""; break;
      case kYearEnd:
      // stoi throws on text that does not start with a number, so the text has to have passed
      // check_value. Year-end month 6 is stored as "06" and 2026 as "26", while the trend month
      // below is stored unpadded.
      case kFiscalYear: value = two_digits(std::stoi(text)); break;
      default: value = text;  // the texts, the trend month, the budget's Y or N
    }
  }
  return ci;
}

// "JANUARY 2026 TO DECEMBER 2026" beside the fiscal year.
void show_fiscal_year(common::Ui& ui, const common::Form& form) {
  std::string text;
  auto year_end = number_in(form.text(kYearEnd), 1, 12);
  // While either value is incomplete or out of range the text stays empty, and the padding below
  // blanks its place. A two-digit year shows nothing until check_value has expanded it.
  auto year = number_in(form.text(kFiscalYear), 1980, 2079);
  if (year_end && year) {
    // The fiscal year carries the year it begins in: year-end 6 with 2026 gives JULY 2026 TO JUNE
    // 2027, while year-end 12 starts in January and ends in the same year.
    const int first = *year_end == 12 ? 1 : *year_end + 1;
    const int last_year = *year_end == 12 ? *year : *year + 1;
    auto upper = [](std::string_view s) {
      std::string u(s);
      for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return u;
    };
    text = "(" + upper(common::month_name(first)) + " " + std::to_string(*year) + " TO " +
           upper(common::month_name(*year_end)) + " " + std::to_string(last_year) + ")";
  }
  text.resize(40, ' ');
  common::apply_colour(ui, ui.colours.accent);
  common::print_at(ui, kYearRow, 30, text);
  common::plain_colour(ui);
}

}  // namespace

void company_information(AccountsState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  const ledger::Company before = st.book.company;
  const std::vector<std::string> texts = shown_values(before);
  std::vector<common::FormField> fields;
  for (int f = 0; f < ledger::kCompanyLines; ++f)
    fields.push_back(common::FormField{kFields[f].label, 4 + f, kFields[f].width, kFields[f].help_page,
                                       texts[static_cast<std::size_t>(f)]});
  if (st.book.transaction_count > 0)
    for (int f : {kYearEnd, kFiscalYear})
      fields[static_cast<std::size_t>(f)].refusal = "** THE FISCAL YEAR STAYS WHILE TRANSACTIONS ARE ON FILE **";
  common::FormLayout layout;
  layout.review_help_page = help_page::kCompanyReview;
  common::Form form(ui, layout, std::move(fields));
  form.check = [](int f, std::string& text) { return check_value(f, text); };
  form.changed = [&] { show_fiscal_year(ui, form); };
  form.draw();
  // The form begins at the review because its fields already hold the stored values. Any ending
  // but kRecord, kMenu included, leaves the book as it was.
  const common::FormEnd end = form.review();
  if (end != common::FormEnd::kRecord) return;
  apply_batch(st, company_batch(st.chart_book(), before, company_values(form, before), st.chart.account_count));
}

}  // namespace qb::accounts
