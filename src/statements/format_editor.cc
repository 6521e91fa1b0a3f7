/*
 * Edits a working copy of one report's format on a full screen. edit_format loads the copy, shows
 * it and reads a letter; edit_letters moves between letters, edit_letter goes through the settings
 * of one, and each setting is either typed or changed by single keys. The ending key travels back
 * up as a scan code, which the upper levels turn into a LetterEnd. Nothing reaches the disk until
 * the record key is pressed at the letter prompt.
 */
#include "statements/format_editor.h"

#include "common/errors.h"
#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "statements/format_fields.h"
#include "statements/format_settings.h"
#include "statements/locations.h"
#include "statements/page_writer.h"
#include "statements/program_tables.h"
#include "statements/report_format.h"
#include "statements/statement_tables.h"
#include "statements/statements_screen.h"
#include "statements/text_value.h"

namespace qb::statements {
namespace {

const std::string kDashLine(79, '-');

// How the editing of a letter ended.
enum class LetterEnd { kPrompt, kDropChanges, kLeave };

// What the helpers share during one pass: the program state by reference and the working copy of
// the format by value. Dropping the changes means building a new Editor.
struct Editor {
  StatementsState& st;
  int report;
  ReportFormat format;
  common::Ui& ui() { return st.ui; }
  bool is(int scan, int entry) const { return is_legend_key(st.ui, scan, entry); }
};

char letter_char(int n) { return static_cast<char>('A' + n - 1); }

void label_at(Editor& ed, int row, int col, std::string_view text) {
  common::apply_colour(ed.ui(), ed.ui().colours.label);
  common::print_at(ed.ui(), row, col, text);
}

// Draws the labels and letters but no values, which show_fields adds. The positions must agree
// with the field places in format_fields.cc.
void draw_edit_screen(Editor& ed) {
  common::Ui& ui = ed.ui();
  const ReportInfo& info = kReports[static_cast<std::size_t>(ed.report - 1)];
  const std::string name = info.report_name;
  draw_statements_frame(ed.st);
  common::locate(ui, 4, 1, false);
  helpers::clear_to_line_end(ui.rt);
  // Centres the whole line: label, letter, colon and blank make 23 characters, so a name of 20
  // starts the line at column 18 and ends it at column 60.
  label_at(ed, 4, 28 - static_cast<int>(name.size()) / 2, "REPORT SELECTED >>> ");
  common::plain_colour(ui);
  common::print(ui, std::string(1, info.letter) + ": " + name);
  label_at(ed, 6, 36, "HEADING");
  common::plain_colour(ui);
  common::print_at(ui, 7, 1, kDashLine.substr(0, 75));
  label_at(ed, 12, 36, "FOOTING");
  common::plain_colour(ui);
  common::print_at(ui, 13, 1, kDashLine.substr(0, 75));
  if (ed.report != kTrialBalance) {
    label_at(ed, 21, 3, ed.report == kOverview ? "ACCOUNT RANGE FOR REPORT" : "DENOMINATOR RANGE FOR RATIO");
    label_at(ed, 21, 40, "TO");
    label_at(ed, 20, 3, "ROUND TO WHOLE DOLLARS?");
  }
  label_at(ed, 19, 12, "MONTH(S)");
  label_at(ed, 19, 25, "-");
  if (ed.report != kTrialBalance && ed.report != kOverview) {
    label_at(ed, 19, 31, "COMPARED TO");
    label_at(ed, 19, 53, "MONTH(S)");
    label_at(ed, 19, 66, "-");
    label_at(ed, 22, 3, "YEAR TO DATE?");
    if (ed.report <= 2) label_at(ed, 23, 3, "ACCOUNT #'S?");
  }
  const int last = last_letter(ed.report);
  common::plain_colour(ui);
  for (int n = 1; n <= last; ++n) {
    int row = n <= 4 ? 7 + n : n <= 8 ? 9 + n : 10 + n;
    common::print_at(ui, row, 1, std::string(1, letter_char(n)));
  }
  draw_box(ui, 22, 20, 24, 62);
  // The prompt is 39 characters long from column 22, so its underscore lands in column 60, where
  // edit_format puts the cursor.
  common::print_at(ui, 23, 22, std::string("LETTER TO EDIT  (A-") + letter_char(last) + ") ENTER SELECTION _");
  draw_statements_legend(ed.st, Legend::kRecord);
}

// Showing a field can also fill it in: a missing source becomes 1 and a blank month the current
// month. These defaults go into the working copy, so they are recorded with it.
void show_field(Editor& ed, int f) {
  auto& s = ed.format.setting;
  // The source is set from a char: GCC 12 falsely warns (-Wrestrict) on "1" here.
  if (blank(s[setting::kSource]) || text_value(s[setting::kSource]) == 0) s[setting::kSource] = '1';
  std::string shown;
  switch (field_kind(f)) {
    case FieldKind::kSource: shown = std::string(kSourceNames[static_cast<std::size_t>(source_number(s[f]))]); break;
    case FieldKind::kCompareSource:
      shown = std::string(kSourceNames[static_cast<std::size_t>(compare_source_number(s[f]))]);
      break;
    case FieldKind::kMonth:
      if (blank(s[f])) s[f] = current_month_text(ed.st.current_month);
      [[fallthrough]];
    default: shown = s[f];
  }
  FieldPlace place = field_place(f);
  common::apply_colour(ed.ui(), ed.ui().colours.value);
  // Padding to the field's width wipes what is left of a longer earlier value.
  common::print_at(ed.ui(), place.row, place.column, pad_cut(shown, place.width));
}

void show_fields(Editor& ed) {
  for (int f : shown_fields(ed.report)) show_field(ed, f);
}

// Checks text against the working copy before it is stored there, so a rejected value never
// replaces the old one. Plain text is always accepted.
bool value_accepted(Editor& ed, int f, const std::string& text) {
  const auto& s = ed.format.setting;
  switch (field_kind(f)) {
    case FieldKind::kMonth:
      if (!month_valid(text)) return false;
      // The starting month of each pair is the setting just before its end month, hence f - 1.
      if (f == setting::kToMonth || f == setting::kCompareToMonth) return month_order_valid(s[f - 1], text, ed.st.maps);
      return true;
    case FieldKind::kAccount:
      if (!account_valid(text)) return false;
      return f != setting::kRangeTo || account_range_valid(s[setting::kRangeFrom], text);
    default: return true;
  }
}

// A typed setting; returns the key that ended it (0 for Enter).
int edit_typed(Editor& ed, int f) {
  FieldPlace place = field_place(f);
  for (;;) {
    common::locate(ed.ui(), place.row, place.column, true);
    common::FieldResult r = common::enter_field(ed.ui(), ed.format.setting[f], place.width, false);
    // Cancel and menu are tested before the value, so text that would be refused cannot keep the
    // user in the field.
    if (ed.is(r.scan_code, legend_entry::kCancel) || ed.is(r.scan_code, legend_entry::kMenu)) return r.scan_code;
    // After a refusal the field opens again with the stored value, not with the refused text.
    if (!value_accepted(ed, f, r.text)) {
      common::bell(ed.ui());
      continue;
    }
    ed.format.setting[f] = r.text;
    // Shown again from the copy, as a month left blank is replaced by the current one here.
    show_field(ed, f);
    return r.scan_code;
  }
}

// A source or a switch: each key other than Enter, Up, Down or GRAPH changes the value.
// A switch changes once as it is chosen. Returns the ending key (0 for Enter).
int edit_by_keys(Editor& ed, int f) {
  auto change = [&] {
    std::string& v = ed.format.setting[f];
    if (field_kind(f) == FieldKind::kToggle) v = toggled(v);
    else v = next_source(v, field_kind(f) == FieldKind::kCompareSource, ed.st.budget_in_use());
    show_field(ed, f);
  };
  // A switch at N turns to Y on arrival; Enter then keeps Y, and one more key makes it N again.
  if (field_kind(f) == FieldKind::kToggle) change();
  FieldPlace place = field_place(f);
  for (;;) {
    common::locate(ed.ui(), place.row, place.column, true);
    common::KeyPress key = common::read_key(ed.ui());
    if (!key.extended() && key.ch == common::kEnterKey) return 0;
    // GRAPH is returned as a nonzero key, which makes edit_letter skip the other settings of the
    // letter and leads back to the letter prompt.
    if (key.scan_code == machine::scan::kUp || key.scan_code == machine::scan::kDown || ed.is(key.scan_code, legend_entry::kGraph))
      return key.scan_code;
    change();
  }
}

// The sub-fields of one letter; returns how it ended and, through `key`, the last key.
LetterEnd edit_letter(Editor& ed, int letter, int& key) {
  key = 0;
  for (int f : letter_fields(ed.report, letter)) {
    // A field without a help page leaves the page set before it in force.
    if (auto page = field_help_page(f)) ed.ui().help.help_page = *page;
    key = typed_field(f) ? edit_typed(ed, f) : edit_by_keys(ed, f);
    if (ed.is(key, legend_entry::kCancel)) return LetterEnd::kDropChanges;
    if (ed.is(key, legend_entry::kMenu)) return LetterEnd::kLeave;
    // Enter gives 0 and moves on to the next setting; any other key ends the letter early. Enter
    // on the last setting leaves key at 0, which edit_letters takes as the way back to the prompt.
    if (key != 0) break;
  }
  return LetterEnd::kPrompt;
}

// Letters one after another while Up or Down ends them.
LetterEnd edit_letters(Editor& ed, int letter) {
  const int last = last_letter(ed.report);
  for (;;) {
    int key = 0;
    LetterEnd end = edit_letter(ed, letter, key);
    if (end != LetterEnd::kPrompt) return end;
    // The letters form a ring: Up from A goes to the report's last letter and Down from there to
    // A.
    if (key == machine::scan::kUp) letter = letter == 1 ? last : letter - 1;
    else if (key == machine::scan::kDown) letter = letter == last ? 1 : letter + 1;
    else return LetterEnd::kPrompt;
  }
}

}  // namespace

// Each pass of the outer loop starts from the recorded format, so dropping the changes is just a
// matter of leaving the inner loop. Returning without the record key leaves the recorded format as
// it was.
void edit_format(StatementsState& st, int report) {
  common::Ui& ui = st.ui;
  for (;;) {
    Editor ed{st, report, {}};
    bool format_changed = false;
    common::guarded(ui, location::kLoadFormat, [&] { ed.format = load_format(st.dos(), st.data_drive(), report); });
    draw_edit_screen(ed);
    show_fields(ed);
    const int last = last_letter(report);
    for (bool restart = false; !restart;) {
      common::locate(ui, 23, 60, true);
      ui.help.help_page = help_page::kLetterPrompt;
      common::KeyPress key = common::read_key(ui);
      if (ed.is(key.scan_code, legend_entry::kCancel)) break;
      if (ed.is(key.scan_code, legend_entry::kRecord)) {
        // With no letter chosen nothing is written, even if show_field has filled in defaults.
        if (format_changed)
          common::guarded(ui, location::kSaveFormat, [&] { save_format(st.dos(), st.data_drive(), report, ed.format); });
        return;
      }
      if (ed.is(key.scan_code, legend_entry::kMenu)) return;
      if (key.extended() || key.ch < 'A' || key.ch > letter_char(last)) {
        common::bell(ui);
        continue;
      }
      // Set before the editing, so choosing a letter counts as a change even when its values stay
      // the same.
      format_changed = true;
      LetterEnd end = edit_letters(ed, key.ch - 'A' + 1);
      if (end == LetterEnd::kLeave) return;
      // A cancel inside a letter ends the inner loop and loads the format again, just as a cancel
      // at the prompt does.
      restart = end == LetterEnd::kDropChanges;
    }
  }
}

}  // namespace qb::statements
