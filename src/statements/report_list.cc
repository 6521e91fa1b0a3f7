/*
 * Runs a screen loop in which a letter picks a report and the keys that follow pick its output.
 * The outer loop starts each pass with blank choices; the inner loop reads letters and hands them
 * to choose_and_edit, which calls choose_output and, for a disk file, enter_file_name. Their
 * ChoiceEnd result travels back up and decides whether the list goes on, starts afresh or closes.
 * The rows are repainted as choices change, so the inner loop does not redraw the list itself.
 */
#include "statements/report_list.h"

#include "common/keys.h"
#include "common/report_file_name.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "statements/format_editor.h"
#include "statements/format_fields.h"
#include "statements/print_run.h"
#include "statements/program_tables.h"
#include "statements/report_choices.h"
#include "statements/statements_screen.h"

namespace qb::statements {
namespace {

constexpr int kFileColumn = 66;
constexpr int kFileWidth = 14;

// How choosing a report's output ended.
enum class ChoiceEnd { kAccepted, kClearAll, kLeave };

int row_of(int report) { return report + 7; }
// Choices 1 to 4 fall on columns 38, 46, 54 and 62.
int column_of(int choice) { return 8 * choice + 30; }

bool is(const StatementsState& st, int scan, int entry) { return is_legend_key(st.ui, scan, entry); }

void draw_report_list(StatementsState& st, const ReportChoices& c) {
  common::Ui& ui = st.ui;
  draw_statements_frame(st);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 6, 8, "REPORT NAME                PRINT    EDIT   SCREEN  DISK  FILE NAME");
  common::print_at(ui, 7, 5, std::string(24, '-') + "      -----    ----   ------  ----  ---------");
  for (int r = 1; r <= kReportCount; ++r) {
    // Reports count from 1 but kReports from 0, so report 1 reads kReports[0].
    const ReportInfo& info = kReports[static_cast<std::size_t>(r - 1)];
    common::plain_colour(ui);
    common::print_at(ui, row_of(r), 1, std::string(1, info.letter) + ".");
    common::apply_colour(ui, ui.colours.label);
    common::print_at(ui, row_of(r), 5, info.report_name);
    const int choice = c.output_choice[static_cast<std::size_t>(r)];
    // Choice 0 has no column of its own: column_of would give 30, left of the PRINT column at 38.
    if (choice == kNoOutput) continue;
    common::apply_colour(ui, ui.colours.value);
    common::print_at(ui, row_of(r), column_of(choice), "X");
    if (choice == kDiskOutput) common::print_at(ui, row_of(r), kFileColumn, c.output_file[static_cast<std::size_t>(r)]);
  }
  common::plain_colour(ui);
  common::draw_box(ui, 21, 28, 23, 54);
  common::print_at(ui, 22, 30, "ENTER SELECTION (A-F) _");
  draw_statements_legend(st, Legend::kPrint);
}

// The disk file of report r, typed at the end of its row.
ChoiceEnd enter_file_name(StatementsState& st, ReportChoices& c, int r) {
  common::Ui& ui = st.ui;
  const common::ReportFileField field{row_of(r), kFileColumn, kFileWidth, help_page::kFileName,
                                      std::string(kReports[static_cast<std::size_t>(r - 1)].report_file) + ".RPT"};
  common::FieldResult name = common::enter_report_file_name(ui, field, [&](int scan) {
    return is(st, scan, legend_entry::kCancel) || is(st, scan, legend_entry::kMenu);
  });
  // Both exits leave output_choice at disk without storing a name. That holds only because
  // report_list discards the whole ReportChoices on either result.
  if (is(st, name.scan_code, legend_entry::kCancel)) return ChoiceEnd::kClearAll;
  if (is(st, name.scan_code, legend_entry::kMenu)) return ChoiceEnd::kLeave;
  c.output_file[static_cast<std::size_t>(r)] = name.text;
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, row_of(r), kFileColumn, name.text);
  helpers::clear_to_line_end(ui.rt);
  return ChoiceEnd::kAccepted;
}

// Moves the choice of report r between the columns until Enter takes it.
ChoiceEnd choose_output(StatementsState& st, ReportChoices& c, int r) {
  common::Ui& ui = st.ui;
  // A reference into the choices, so every move is stored at once and a report chosen earlier
  // starts at its previous output.
  int& choice = c.output_choice[static_cast<std::size_t>(r)];
  ChoiceEnd end = ChoiceEnd::kAccepted;
  for (bool accepted = false; !accepted;) {
    ui.help.help_page = help_page::kOutputChoice;
    if (choice < kPrintOutput) choice = kPrintOutput;
    common::locate(ui, row_of(r), column_of(choice), false);
    // Clearing from the current column to the end removes an old X and any file name to its right.
    // Marks further left were already blanked after the key that moved the choice.
    helpers::clear_to_line_end(ui.rt);
    common::plain_colour(ui);
    common::print(ui, "_");
    // Printing the underscore moves the cursor on, so it is put back under the mark before the key
    // is read.
    common::locate(ui, row_of(r), column_of(choice), true);
    common::KeyPress key = common::read_key(ui);
    common::plain_colour(ui);
    common::print_at(ui, row_of(r), column_of(choice), " ");
    if (!key.extended() && key.ch == common::kEnterKey) {
      accepted = true;
    } else if ((!key.extended() && key.ch == common::kEscapeKey) || is(st, key.scan_code, legend_entry::kMenu) ||
               is(st, key.scan_code, legend_entry::kCancel)) {
      // Plain Escape matches neither test and leaves end at kAccepted: this report loses its
      // output, while the other reports keep theirs.
      if (is(st, key.scan_code, legend_entry::kMenu)) end = ChoiceEnd::kLeave;
      if (is(st, key.scan_code, legend_entry::kCancel)) end = ChoiceEnd::kClearAll;
      choice = kNoOutput;
      accepted = true;
    } else if (key.scan_code == machine::scan::kLeft) {
      if (choice > kPrintOutput) --choice;
    } else {
      // Any key not handled above moves one column right and wraps, so SCREEN (3) goes to DISK (4)
      // and then to PRINT (1). Left stops at PRINT instead of wrapping.
      choice = choice == kDiskOutput ? kPrintOutput : choice + 1;
    }
  }
  if (choice == kNoOutput) return end;
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, row_of(r), column_of(choice), "X");
  return choice == kDiskOutput ? enter_file_name(st, c, r) : end;
}

// Choosing the output of report r; EDIT opens the edit screen and then asks again.
ChoiceEnd choose_and_edit(StatementsState& st, ReportChoices& c, int r) {
  for (;;) {
    ChoiceEnd end = choose_output(st, c, r);
    if (end != ChoiceEnd::kAccepted || c.output_choice[static_cast<std::size_t>(r)] != kEditOutput) return end;
    edit_format(st, r);
    draw_report_list(st, c);
    // EDIT is an action and must not remain as an output. The redraw has just shown its X at
    // column 46; with the choice back at none, choose_output starts at column 38 and clears that X
    // away.
    c.output_choice[static_cast<std::size_t>(r)] = kNoOutput;
  }
}

}  // namespace

void report_list(StatementsState& st) {
  common::Ui& ui = st.ui;
  for (;;) {
    // Cancel, a finished print request and kClearAll all come back here. A new RunState matters as
    // much as blank choices: an Escape left in last_key would count as a stop for the next run.
    ReportChoices choices;
    RunState run;
    draw_report_list(st, choices);
    for (bool reset = false; !reset;) {
      // Column 52 is the underscore of the prompt, which starts at column 30 and has 22 characters
      // before it.
      common::locate(ui, 22, 52, true);
      ui.help.help_page = help_page::kReportList;
      common::KeyPress key = common::read_key(ui);
      if (is(st, key.scan_code, legend_entry::kCancel)) break;
      if (is(st, key.scan_code, legend_entry::kPrint)) {
        print_reports(st, choices, run);
        break;
      }
      if (is(st, key.scan_code, legend_entry::kMenu)) return;
      if (key.extended() || key.ch < 'A' || key.ch > 'F') {
        common::bell(ui);
        continue;
      }
      // Letters map to report numbers from 1: 'C' gives 3.
      ChoiceEnd end = choose_and_edit(st, choices, key.ch - 'A' + 1);
      if (end == ChoiceEnd::kLeave) return;
      reset = end == ChoiceEnd::kClearAll;
    }
  }
}

}  // namespace qb::statements
