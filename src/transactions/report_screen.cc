/*
 * Runs the report screen as a loop over single keys: a letter edits one setting, and a function
 * key runs the report, starts over or leaves. The settings gather in one ReportSettings, which the
 * criteria screen also works on and which run_report receives. Each editing method answers with a
 * Step that tells the loop whether to ask again, reset and redraw, or return to the menu. The
 * report date lives in the shared state and so outlasts a reset, while the other settings go back
 * to their defaults.
 */
#include "transactions/report_screen.h"

#include <algorithm>

#include "common/keys.h"
#include "common/report_file_name.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "transactions/criteria_screen.h"
#include "transactions/date_editor.h"
#include "transactions/entry_rules.h"
#include "transactions/report_lines.h"
#include "transactions/report_run.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

constexpr int kPromptHelpPage = 130;
constexpr int kDateOrPageHelpPage = 136;
constexpr int kTypeHelpPage = 137;
constexpr int kOutputHelpPage = 138;
constexpr int kFileNameHelpPage = 620;
// One column for each name show_choices prints; it indexes this array by the name's position, so a
// longer name table needs more columns here and a larger count in choose_type.
constexpr int kTypeColumns[] = {21, 31, 41, 51, 61};
constexpr int kDeviceColumns[] = {21, 31, 41};
// The outputs in the order of the screen: PRINTER, DISK, SCREEN.
constexpr common::OutputKind kDevices[] = {common::OutputKind::Printer, common::OutputKind::Disk,
                                           common::OutputKind::Screen};

// kAsk reads another key with the screen left as it is, kReset clears the settings and redraws,
// kMenu leaves the screen.
enum class Step { kAsk, kReset, kMenu };

class ReportScreen {
 public:
  explicit ReportScreen(TransactionsState& st) : st_(st), criteria_screen_(st, s_.criteria) { reset(); }

  void run() {
    for (;;) {
      draw();
      Step step = Step::kAsk;
      while (step == Step::kAsk) step = ask();
      if (step == Step::kMenu) return;
      reset();
    }
  }

 private:
  void reset() {
    // Assigned in place, because criteria_screen_ was constructed on this object's criteria.
    s_ = ReportSettings{};
    s_.criteria = SearchCriteria::cleared_for(st_.journal->directory.open_month);
    criteria_screen_.date_entered_last = false;
    s_.date_text = report::report_date_text(st_.report_date, st_.company.european_dates);
  }

  common::Ui& ui() { return st_.ui; }
  const std::vector<std::string>& type_names() const { return tables().report_types; }
  const std::vector<std::string>& device_names() const { return tables().output_devices; }
  // ReportType counts from 1, the name table and the columns from 0.
  int type_index() const { return static_cast<int>(s_.type) - 1; }
  int device_index() const {
    // The position in kDevices, not the enum's own value, selects the name and the column on the
    // screen.
    return static_cast<int>(std::find(std::begin(kDevices), std::end(kDevices), s_.device) - std::begin(kDevices));
  }

  void label(int row, char letter, const char* text) {
    common::plain_colour(ui());
    common::print_at(ui(), row, 1, std::string(1, letter) + ". ");
    common::apply_colour(ui(), ui().colours.label);
    common::print(ui(), text);
  }

  void show_choices(int row, const std::vector<std::string>& names, const int* columns, int current, int previous) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // The choice just left goes to the frame colour. draw passes -1 as the previous one, so at
      // first no name gets that colour.
      if (i == current) common::apply_colour(ui(), ui().colours.highlight);
      else if (i == previous) common::apply_colour(ui(), ui().colours.frame);
      else common::plain_colour(ui());
      common::print_at(ui(), row, columns[i], names[static_cast<std::size_t>(i)]);
      common::plain_colour(ui());
      common::print(ui(), "  ");
    }
  }

  void show_date() {
    common::locate(ui(), 15, 21, false);
    helpers::clear_to_line_end(ui().rt);
    // The old date is already wiped, so an empty report date leaves the field blank.
    if (st_.report_date.empty()) return;
    common::apply_colour(ui(), ui().colours.value);
    common::print_at(ui(), 15, 21, shown_date(st_.report_date, st_.company.european_dates));
  }

  void show_page() {
    common::locate(ui(), 17, 20, false);
    helpers::clear_to_line_end(ui().rt);
    common::apply_colour(ui(), ui().colours.value);
    common::print_at(ui(), 17, 20, common::number_text(s_.starting_page));
  }

  void draw() {
    draw_function_heading(st_);
    criteria_screen_.draw();
    label(15, 'L', "REPORT DATE");
    show_date();
    label(16, 'M', "REPORT TYPE");
    show_choices(16, type_names(), kTypeColumns, type_index(), -1);
    label(17, 'N', "STARTING PAGE");
    common::plain_colour(ui());
    // draw runs only straight after a reset, when the starting page is 1; later changes are shown
    // by show_page.
    common::print_at(ui(), 17, 21, "1");
    label(18, 'O', "OUTPUT TO");
    show_choices(18, device_names(), kDeviceColumns, device_index(), -1);
    draw_selection_box(st_, "A-O");
    draw_legend(st_, Legend::kPrint);
  }

  bool is_key(const common::KeyPress& key, int entry) const {
    return key.extended() && key.scan_code == st_.ui.legend.key_code(entry);
  }

  // One key at the prompt and what it chooses.
  Step ask() {
    common::locate(ui(), 21, 50, true);
    ui().help.help_page = kPromptHelpPage;
    common::KeyPress key = common::read_key(ui());
    if (is_key(key, 3)) return Step::kMenu;
    if (is_key(key, 2)) return Step::kReset;
    // After a run the settings are reset too, so a second report starts again from the defaults.
    if (is_key(key, 5)) {
      run_report(st_, s_);
      return Step::kReset;
    }
    if (key.extended() || key.ch < 'A' || key.ch > 'O') {
      common::bell(ui());
      return Step::kAsk;
    }
    return choose(static_cast<char>(key.ch));
  }

  Step choose(char letter) {
    if (letter <= 'K') {
      criteria_screen_.edit(letter);
      // The heading takes the first date of the criteria when that was the date entered last. Only
      // the heading text changes here; the stored report date does not.
      if (letter == 'C' && criteria_screen_.date_entered_last && !s_.criteria.first_date.empty())
        s_.date_text = report::report_date_text(s_.criteria.first_date, st_.company.european_dates);
      return Step::kAsk;
    }
    switch (letter) {
      case 'L': edit_date(); return Step::kAsk;
      case 'M': return choose_type();
      case 'N': edit_page(); return Step::kAsk;
      default: return choose_device();
    }
  }

  void edit_date() {
    ui().help.help_page = kDateOrPageHelpPage;
    // Edited as a copy, so leaving with F2 or F3 keeps the old date. Here those keys only end the
    // field; they do not reset or leave the screen.
    std::string date = st_.report_date;
    // Qualified, because this member function hides the free function of the same name.
    int scan = transactions::edit_date(ui(), st_.company, DateField{15, 21, true}, date);
    if (scan != ui().legend.key_code(2) && scan != ui().legend.key_code(3)) {
      st_.report_date = date;
      // An empty entry clears the report date but leaves the last date used as it was.
      if (!date.empty()) st_.last_date = date;
      // The date entered here now counts as the latest, so a visit to C that enters no date does
      // not replace it in the heading.
      criteria_screen_.date_entered_last = false;
      s_.date_text = report::report_date_text(date, st_.company.european_dates);
    }
    show_date();
  }

  void edit_page() {
    ui().help.help_page = kDateOrPageHelpPage;
    for (;;) {
      common::locate(ui(), 17, 21, true);
      common::FieldResult r = common::enter_field(ui(), "1", 5, false);
      if (r.scan_code == ui().legend.key_code(2) || r.scan_code == ui().legend.key_code(3)) break;
      auto page = ledger::Decimal::parse(r.text.empty() ? "0" : r.text);
      // Whole numbers from 0 to 32767 pass, and an empty field counts as 0. 2.5 fails because
      // rounding changes it, 40000 because it is too large; both ring the bell and the field is
      // asked again.
      if (!page || page->is_negative() || page->rounded(0) != *page || *page > ledger::Decimal(32767)) {
        common::bell(ui());
        continue;
      }
      s_.starting_page = std::stoi(page->to_fixed(0));
      break;
    }
    show_page();
  }

  // M and O: each key moves the choice on, Enter takes it; F2 and F3 as at the prompt.
  template <class Show>
  Step cycle(int& index, int count, int help_page, Show&& show) {
    for (;;) {
      int previous = index;
      // The choice moves before the first key is read, so opening the item already selects the
      // next one. From the last of five, (4 + 1) % 5 goes back to 0.
      index = (index + 1) % count;
      show(previous);
      common::locate(ui(), 21, 50, true);
      ui().help.help_page = help_page;
      common::KeyPress key = common::read_key(ui());
      if (is_key(key, 3)) return Step::kMenu;
      if (is_key(key, 2)) return Step::kReset;
      if (!key.extended() && key.ch == common::kEnterKey) return Step::kAsk;
    }
  }

  Step choose_type() {
    int index = type_index();
    // The lambda and cycle share index by reference. Each move is stored in the settings at once,
    // so Enter has nothing left to save.
    Step step = cycle(index, 5, kTypeHelpPage, [&](int previous) {
      s_.type = static_cast<ReportType>(index + 1);
      show_choices(16, type_names(), kTypeColumns, index, previous);
    });
    if (step != Step::kAsk) return step;
    // An ACCOUNTS report asks for its account, a NAMES report for its name.
    if (s_.type == ReportType::kAccounts && !s_.criteria.start_account) criteria_screen_.edit('A');
    else if (s_.type == ReportType::kNames && !s_.criteria.name) criteria_screen_.edit('F');
    return Step::kAsk;
  }

  Step choose_device() {
    int index = device_index();
    Step step = cycle(index, 3, kOutputHelpPage, [&](int previous) {
      s_.device = kDevices[index];
      // Wipes the file name line, which an earlier choice of DISK may have filled.
      common::locate(ui(), 19, 1, false);
      helpers::clear_to_line_end(ui().rt);
      show_choices(18, device_names(), kDeviceColumns, index, previous);
    });
    if (step != Step::kAsk || s_.device != common::OutputKind::Disk) return step;
    common::apply_colour(ui(), ui().colours.label);
    common::print_at(ui(), 19, 31, "FILENAME: ");
    // The name offered follows the report type chosen at this moment, such as JOURNAL.RPT.
    common::ReportFileField field{19, 41, 14, kFileNameHelpPage,
                                  type_names()[static_cast<std::size_t>(type_index())] + ".RPT"};
    auto leaves = [&](int scan) { return scan == ui().legend.key_code(2) || scan == ui().legend.key_code(3); };
    common::FieldResult r = common::enter_report_file_name(ui(), field, leaves);
    // Unlike in the date and page fields, F3 and F2 here act as they do at the prompt.
    if (r.scan_code == ui().legend.key_code(3)) return Step::kMenu;
    if (r.scan_code == ui().legend.key_code(2)) return Step::kReset;
    s_.file_name = r.text;
    common::apply_colour(ui(), ui().colours.value);
    // Padded to the field's 14 characters, so a shorter name covers what stood there.
    common::print_at(ui(), 19, 41, report::fit(r.text, 14));
    return Step::kAsk;
  }

  TransactionsState& st_;
  // Must stay declared before criteria_screen_, whose constructor is given s_.criteria; members
  // are initialised in the order of declaration.
  ReportSettings s_;
  CriteriaScreen criteria_screen_;
};

}  // namespace

void activity_reports(TransactionsState& st) {
  // With no transactions there is nothing to report, so the bell rings and the screen is not
  // drawn. The journal must already be loaded, as it is read here and in every reset.
  if (st.journal->transaction_count == 0) {
    common::bell(st.ui);
    return;
  }
  ReportScreen(st).run();
}

}  // namespace qb::transactions
