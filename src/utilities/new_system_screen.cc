// START NEW SYSTEM: a new book in a new folder beside this one, made by the same book
// creator as `quillbook new`: its folder name (a plain name, no path), the company, the
// fiscal year and the open month, and an empty chart, the starter chart or the demo
// company's chart. An existing folder is never written over.
#include <fstream>
#include <iterator>

#include "common/form.h"
#include "common/message_box.h"
#include "common/notices.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "ledger/dates.h"
#include "ledger/files.h"
#include "ledger/new_system.h"
#include "utilities/book_work.h"
#include "utilities/screens.h"

namespace qb::utilities {
namespace {

// The values serve as field indices of the form and as row offsets from kFirstRow, so their order
// must match the order in system_fields. The recheck before the book is made also runs from
// kFolder to kChart.
enum Field { kFolder = 0, kCompany, kYearEnd, kFiscalYear, kOpenMonth, kChart };
constexpr int kFirstRow = 4;
constexpr int kSideColumn = 30;
constexpr int kPlaceRow = 12;
constexpr const char* kHelpFiles[] = {"QBK1.HLP", "QBK2.HLP"};

// One answer to STARTING CHART: the letter typed, the template handed to the ledger and the text
// shown beside the field.
struct ChartChoice {
  char letter;
  ledger::ChartTemplate chart;
  const char* shown;
};
constexpr ChartChoice kCharts[] = {
    {'S', ledger::ChartTemplate::kStarter, "S = THE STARTER CHART, A FEW ACCOUNTS TO BUILD ON"},
    {'E', ledger::ChartTemplate::kEmpty, "E = NO ACCOUNTS YET"},
    {'D', ledger::ChartTemplate::kDemo, "D = THE DEMO COMPANY'S ACCOUNTS, NO BALANCES"},
};

// Matches exactly one capital letter; an empty, longer or lower-case text gives null, which
// callers must test unless the field has already been checked.
const ChartChoice* chart_choice(const std::string& text) {
  for (const ChartChoice& c : kCharts)
    if (text.size() == 1 && text[0] == c.letter) return &c;
  return nullptr;
}

std::optional<int> number_in(const std::string& text, int low, int high) {
  auto v = ledger::parse_int_line(text);
  // The range is tested before the cast, so a number too large for int is refused instead of being
  // cut short.
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<int>(*v);
}

// The year-end month, fiscal year and open month are proposed from this book's company, the open
// month as its first fiscal month. The folder and company names start empty and have to be typed.
std::vector<common::FormField> system_fields(const UtilitiesState& st) {
  const ledger::Company& c = st.book.company;
  std::vector<common::FormField> fields;
  fields.emplace_back("FOLDER NAME", kFirstRow, 30, help_page::kFolderName);
  // A folder name keeps the case in which it was typed.
  fields.back().upcase = false;
  fields.emplace_back("COMPANY NAME", kFirstRow + 1, 30, help_page::kCompanyName);
  fields.emplace_back("YEAR-END MONTH", kFirstRow + 2, 2, help_page::kFiscalYear, std::to_string(c.year_end_month));
  fields.emplace_back("FISCAL YEAR", kFirstRow + 3, 4, help_page::kFiscalYear,
                      std::to_string(ledger::full_year(c.fiscal_year)));
  fields.emplace_back("OPEN MONTH", kFirstRow + 4, 2, help_page::kFiscalYear, std::to_string(c.first_fiscal_month));
  fields.emplace_back("STARTING CHART", kFirstRow + 5, 1, help_page::kChartTemplate, "S");
  return fields;
}

// Returns the message to show, or nothing when the value will do. It also tidies `text` in place:
// trailing spaces go, and months and years are rewritten as plain numbers. The form calls it for a
// field, and start_new_system calls it again for all of them before the book is made.
std::optional<std::string> check_value(const UtilitiesState& st, int f, std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Leading spaces are dropped for the folder name alone. A text of nothing but spaces is already
  // empty by now, and erasing zero characters leaves it so.
  if (f == kFolder) text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  switch (f) {
    case kFolder:
      if (std::string problem = ledger::new_system_name_problem(st.folder, text); !problem.empty())
        return screen_message(problem);
      break;
    case kCompany:
      if (text.empty()) return "** THE COMPANY NEEDS A NAME **";
      if (text.find('"') != std::string::npos) return "** A VALUE CANNOT HOLD A DOUBLE QUOTE **";
      break;
    case kYearEnd:
    case kOpenMonth: {
      auto month = number_in(text, 1, 12);
      if (!month) return "** A MONTH IS A NUMBER FROM 1 TO 12 **";
      // Writing the number back drops leading zeros: "03" becomes "3".
      text = std::to_string(*month);
      break;
    }
    case kFiscalYear: {
      auto year = number_in(text, 0, 9999);
      // A year of one or two digits is widened to its full form, so "26" becomes 2026. A longer
      // text is taken as typed, so "0026" stays 26 and is refused below.
      if (year && text.size() <= 2) year = ledger::full_year(*year);
      // A year passes when its last two digits lead back to the same year. 2080 fails, as 80
      // stands for 1980.
      if (!year || *year != ledger::full_year(*year % 100)) return "** THE YEAR LIES FROM 1980 TO 2079 **";
      text = std::to_string(*year);
      break;
    }
    case kChart:
      if (!chart_choice(text)) return "** TYPE S, E OR D **";
      break;
  }
  return std::nullopt;
}

// Beside the fields: the year the fiscal year spans, the open month's year, the chart
// chosen, and where the book is made.
void show_sides(UtilitiesState& st, const common::Form& form) {
  // Runs through form.changed, so a field may be empty or half typed; number_in then gives nothing
  // and the text beside it is left blank.
  common::Ui& ui = st.ui();
  auto side = [&](int row, std::string text) {
    // Padding to 51 characters fills columns 30 to 80, so a shorter text wipes out the longer one
    // before it.
    text.resize(80 - kSideColumn + 1, ' ');
    common::print_at(ui, row, kSideColumn, text);
  };
  auto year_end = number_in(form.text(kYearEnd), 1, 12);
  auto year = number_in(form.text(kFiscalYear), 1980, 2079);
  auto open = number_in(form.text(kOpenMonth), 1, 12);
  common::apply_colour(ui, ui.colours.accent);
  std::string span, open_text;
  if (year_end && year) {
    ledger::Company c;
    c.year_end_month = *year_end;
    // The month after the year-end: 12 gives 1 and 6 gives 7.
    c.first_fiscal_month = *year_end % 12 + 1;
    c.fiscal_year = *year % 100;
    span = "(" + fiscal_year_span(c) + ")";
    // Months before the first fiscal month fall in the next calendar year. With year-end 6 and
    // fiscal year 2026, open month 9 is in 2026 and open month 3 in 2027.
    if (open) open_text = "(" + common::month_and_year(*open, (*open >= c.first_fiscal_month ? *year : *year + 1) % 100) + ")";
  }
  side(kFirstRow + kFiscalYear, span);
  side(kFirstRow + kOpenMonth, open_text);
  const ChartChoice* chart = chart_choice(form.text(kChart));
  side(kFirstRow + kChart, chart ? chart->shown : "");
  common::apply_colour(ui, ui.colours.label);
  const std::string beside = "THE NEW BOOK IS MADE BESIDE THIS ONE, IN THE FOLDER";
  common::print_at(ui, kPlaceRow, common::centre_column(beside), beside);
  std::string place = (st.folder.parent_path() / form.text(kFolder)).string();
  // Three dots and the last 75 characters make 78, which fits the row.
  if (place.size() > 78) place = "..." + place.substr(place.size() - 75);  // the end names the book
  common::apply_colour(ui, ui.colours.value);
  common::locate(ui, kPlaceRow + 1, 1, false);
  // The whole row is blanked first, because a centred path shorter than the last one would leave
  // its ends standing.
  common::print(ui, std::string(80, ' '));
  common::print_at(ui, kPlaceRow + 1, common::centre_column(place), place);
  common::plain_colour(ui);
}

// Needs a form whose fields have all passed check_value: std::stoi throws on a text that is no
// number, and the chart choice is used without a test for null.
ledger::NewSystem system_of(const common::Form& form) {
  ledger::NewSystem s;
  s.company = form.text(kCompany);
  s.year_end_month = std::stoi(form.text(kYearEnd));
  // The ledger takes the year as two digits, so 2026 is handed over as 26.
  s.fiscal_year = std::stoi(form.text(kFiscalYear)) % 100;
  s.open_month = std::stoi(form.text(kOpenMonth));
  s.chart = chart_choice(form.text(kChart))->chart;
  return s;
}

// The help files of this book go into the new one, as on a program disk.
std::vector<std::pair<std::string, std::string>> help_files(const UtilitiesState& st) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : kHelpFiles) {
    std::ifstream in(st.folder / name, std::ios::binary);
    // A help file that cannot be opened is left out, and the new book is made without it.
    if (!in) continue;
    files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return files;
}

void show_made(UtilitiesState& st, const std::filesystem::path& made, const std::string& company) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  auto cut = [](std::string text, std::size_t width) {
    // A text over the width keeps its last width - 3 characters behind three dots, so the end of a
    // path stays readable.
    return text.size() <= width ? text : "..." + text.substr(text.size() - (width - 3));
  };
  std::string place = made.string();
  if (place.find(' ') != std::string::npos) place = "\"" + place + "\"";  // as a shell takes it
  const std::string ready = "THE BOOK OF " + company + " IS READY IN";
  const std::string folder = cut(made.string(), 78);
  const std::string how = "TO WORK IN IT, LEAVE QUILLBOOK AND START IT ON ITS FOLDER:";
  const std::string command = cut("quillbook " + place, 78);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 5, common::centre_column(ready), ready);
  common::print_at(ui, 8, common::centre_column(how), how);
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, 6, common::centre_column(folder), folder);
  common::print_at(ui, 9, common::centre_column(command), command);
  common::show_notice(ui, "THIS BOOK STAYS OPEN UNTIL THEN", kMenuTitle);
}

}  // namespace

// Every field is entered once, then the form stays in review until a book is made or the user
// leaves without recording. A refused value or a failure in the ledger leads back to review with
// the entries kept.
void start_new_system(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  common::FormLayout layout;
  layout.review_help_page = help_page::kNewSystemReview;
  common::Form form(ui, layout, system_fields(st));
  form.check = [&st](int f, std::string& text) { return check_value(st, f, text); };
  // Set after the form is built, since the lambda holds references to it and to st; both must
  // outlive the calls.
  form.changed = [&] { show_sides(st, form); };
  auto draw = [&] {
    common::draw_function_heading(st.book, item_name(st.selection));
    form.draw();
  };
  draw();
  common::FormEnd end = form.enter_all();
  // `continue` and the end of the catch block both pass through form.review(), which gives the
  // next `end` to test.
  for (;; end = form.review()) {
    if (end != common::FormEnd::kRecord) return;
    std::optional<std::string> problem;
    // Stops at the first field with a problem. check_value works on a copy here, so its tidying
    // does not reach the form.
    for (int f = kFolder; f <= kChart && !problem; ++f) {
      std::string text = form.text(f);
      problem = check_value(st, f, text);
    }
    if (problem) {
      form.show_message(*problem);
      continue;
    }
    common::show_message_box(ui, common::book_message::kWorking, common::book_message::kDoNotInterrupt, 0);
    try {
      const std::filesystem::path made =
          ledger::start_new_system(st.folder, form.text(kFolder), system_of(form), help_files(st));
      return show_made(st, made, form.text(kCompany));
    } catch (const ledger::BookError& e) {
      // The message box has been drawn over the screen, so the heading and the form are drawn
      // again before the reason is shown.
      draw();
      form.show_message(screen_message(e.what()));
    }
  }
}

}  // namespace qb::utilities
