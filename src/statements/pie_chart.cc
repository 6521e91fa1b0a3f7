/*
 * Lets the user set up a pie chart and draws it on request. The settings live in a PieScreen for
 * one call of pie_chart, so a new visit starts from the defaults. The outer loop paints the whole
 * setup screen and hands control to letter_prompt, which makes edits in place and comes back only
 * to leave, to reset the settings or to have the screen painted again. Edits go straight into the
 * settings once a typed value is accepted, and show_chart works from whatever they hold at that
 * moment.
 */
#include "statements/pie_chart.h"

#include <string>

#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "statements/format_fields.h"
#include "statements/graph_mode.h"
#include "statements/ledger_balances.h"
#include "statements/pie_drawing.h"
#include "statements/pie_settings.h"
#include "statements/pie_slices.h"
#include "statements/program_tables.h"
#include "statements/statement_tables.h"
#include "statements/statements_screen.h"
#include "statements/text_value.h"

namespace qb::statements {
namespace {

constexpr int kFirstSliceRow = 9;  // rows A, B, C
constexpr int kSourceRow = 14;     // row D
constexpr int kExceptionsRow = 16; // row E
constexpr int kLetterColumn = 15;
constexpr int kFromColumn = 20;
constexpr int kToColumn = 30;
constexpr int kNameColumn = 45;
constexpr int kAccountWidth = 4;
constexpr int kSourceColumn = 20;
constexpr int kFromMonthColumn = 39;
constexpr int kToMonthColumn = 47;
constexpr int kMonthWidth = 2;
constexpr int kExceptionsColumn = 33;

// How the letter prompt was left.
enum class PromptEnd { kLeave, kDefaults, kRedraw };

// Ties the program's long-lived state, held by reference, to this dialogue's own settings.
// Replacing settings therefore resets the dialogue without touching the ledger data.
struct PieScreen {
  StatementsState& st;
  PieSettings settings;
  common::Ui& ui() { return st.ui; }
  bool is(int scan, int entry) const { return is_legend_key(st.ui, scan, entry); }
};

// The colour is not put back afterwards, so code that goes on in plain text calls plain_colour
// first.
void text_at(PieScreen& p, int colour, int row, int col, std::string_view text) {
  common::apply_colour(p.ui(), colour);
  common::print_at(p.ui(), row, col, text);
}

int slice_row(std::size_t s) { return kFirstSliceRow + static_cast<int>(s); }
// An undefined slice holds 0, and its entry field should start empty instead of offering a 0 that
// would have to be erased.
std::string digits_of(int n) { return n == 0 ? std::string() : std::to_string(n); }

void draw_slice_row(PieScreen& p, std::size_t s) {
  common::Ui& ui = p.ui();
  const PieSlice& slice = p.settings.slices[s];
  const int row = slice_row(s);
  text_at(p, ui.colours.frame, row, kLetterColumn, std::string(1, static_cast<char>('A' + s)) + ".  ");
  // A row that is not defined shows blanks where its numbers go.
  text_at(p, ui.colours.value, row, kFromColumn - 1, slice.defined() ? number_text(slice.from) : "      ");
  text_at(p, ui.colours.label, row, kToColumn - 5, " TO ");
  // The drawn number starts one column before the entry field: " TO " fills columns 25 to 28, this
  // text starts at 29, and edit_slice writes bare digits at 30. Six blanks cover 29 to 34, so
  // nothing of a four-digit account remains.
  text_at(p, ui.colours.value, row, kToColumn - 1, slice.defined() ? number_text(slice.to) : "      ");
  text_at(p, ui.colours.value, row, kNameColumn, slice.name);
}

// The source in the value colour, or in plain colour while it is being chosen.
void show_source(PieScreen& p, bool choosing) {
  common::Ui& ui = p.ui();
  if (choosing) common::plain_colour(ui);
  else common::apply_colour(ui, ui.colours.value);
  // The source number, 1 to 3, indexes the table directly, without subtracting one.
  common::print_at(ui, kSourceRow, kSourceColumn, kSourceNames[static_cast<std::size_t>(p.settings.source)]);
}

void draw_source_row(PieScreen& p) {
  common::Ui& ui = p.ui();
  common::plain_colour(ui);
  common::print_at(ui, kSourceRow, kLetterColumn, "D.   ");
  show_source(p, false);
  text_at(p, ui.colours.label, kSourceRow, kSourceColumn + 8, " MONTH(S) ");
  // Each month at its own column, so that a two-digit from-month moves nothing.
  text_at(p, ui.colours.value, kSourceRow, kFromMonthColumn - 1, number_text(p.settings.from_month));
  // The five characters fill columns 41 to 45, between the from-month, which starts at 38, and the
  // to-month, which starts at 46.
  text_at(p, ui.colours.label, kSourceRow, kToMonthColumn - 6, "  TO ");
  text_at(p, ui.colours.value, kSourceRow, kToMonthColumn - 1, number_text(p.settings.to_month));
}

void show_exceptions(PieScreen& p) {
  text_at(p, p.ui().colours.value, kExceptionsRow, kExceptionsColumn, p.settings.exceptions ? "Y" : "N");
}

void draw_setup_screen(PieScreen& p) {
  common::Ui& ui = p.ui();
  draw_statements_frame(p.st);
  text_at(p, ui.colours.label, 7, 20, "ACCOUNT RANGES");
  text_at(p, ui.colours.label, 7, 45, "SLICE NAMES");
  text_at(p, ui.colours.label, 8, 20, "------- ------");
  text_at(p, ui.colours.label, 8, 45, "----- -----");
  for (std::size_t s = 0; s < kSliceCount; ++s) draw_slice_row(p, s);
  draw_source_row(p);
  common::plain_colour(ui);
  common::print_at(ui, kExceptionsRow, kLetterColumn, "E.   ");
  text_at(p, ui.colours.label, kExceptionsRow, kLetterColumn + 5, "EXCEPTIONS?  ");
  show_exceptions(p);
  common::plain_colour(ui);
  common::draw_box(ui, 21, 28, 23, 53);
  text_at(p, ui.colours.label, 22, 30, "LETTER TO EDIT");
  common::plain_colour(ui);
  // The label takes columns 30 to 43 and this text 44 to 51, so the underscore falls on column 51,
  // where letter_prompt puts the cursor.
  common::print(ui, " (A-E) _");
  draw_statements_legend(p.st, Legend::kGraph);
}

// A field typed at (row, col) until `accept` takes its text (the bell otherwise).
template <class Accept>
void typed_field(PieScreen& p, int row, int col, int width, const std::string& start, Accept accept) {
  // The callback both checks the text and stores the value, and its true result is the way out of
  // the loop. A field whose callback refuses blanks therefore cannot be skipped.
  for (;;) {
    common::locate(p.ui(), row, col, true);
    // Each retry offers the start text again, not the refused one. The start text may be the
    // setting itself, as with a slice name, so a callback must change that setting only when it
    // accepts.
    common::FieldResult r = common::enter_field(p.ui(), start, width, false);
    if (accept(r.text)) return;
    common::bell(p.ui());
  }
}

void clear_slice(PieScreen& p, std::size_t s) {
  common::Ui& ui = p.ui();
  const int row = slice_row(s);
  // A fresh PieSlice has 0 as its first account, which makes defined() false. The slice then drops
  // out of the sums, the wedges and the legend.
  p.settings.slices[s] = PieSlice{};
  common::plain_colour(ui);
  common::print_at(ui, row, kFromColumn, "    ");
  common::print_at(ui, row, kToColumn, "    ");
  common::locate(ui, row, kNameColumn, false);
  helpers::clear_to_line_end(ui.rt);
}

// Asks for the first account, the last account and the name, in that order, because the last
// account is checked against the first one just stored. With 5000 stored, 4999 rings the bell,
// while 5000 gives a slice of one account.
void edit_slice(PieScreen& p, std::size_t s) {
  common::Ui& ui = p.ui();
  PieSlice& slice = p.settings.slices[s];
  const int row = slice_row(s);
  ui.help.help_page = help_page::kPieSlice;
  bool cleared = false;
  typed_field(p, row, kFromColumn, kAccountWidth, digits_of(slice.from), [&](const std::string& text) {
    // Row A always stays defined; an empty entry on B or C removes the slice.
    if (s > 0 && blank(text)) return cleared = true;
    // A blank entry on row A gets this far and is refused, because slice_first_account returns
    // nothing for blank text.
    auto first = slice_first_account(text);
    if (first) slice.from = *first;
    return first.has_value();
  });
  // The callback only sets the flag. The row is wiped here, after the field is finished, and the
  // remaining two fields are not asked for.
  if (cleared) {
    clear_slice(p, s);
    return;
  }
  text_at(p, ui.colours.value, row, kFromColumn, std::to_string(slice.from));
  // The old last account is offered even when it no longer fits. If 4000-4999 gets 6000 as its
  // first account, 4999 still appears here and is refused until 6000 or more is typed.
  typed_field(p, row, kToColumn, kAccountWidth, digits_of(slice.to), [&](const std::string& text) {
    auto last = slice_last_account(text, slice.from);
    if (last) slice.to = *last;
    return last.has_value();
  });
  text_at(p, ui.colours.value, row, kToColumn, std::to_string(slice.to));
  typed_field(p, row, kNameColumn, static_cast<int>(kSliceNameWidth), slice.name, [&](const std::string& text) {
    // A slice that stays defined must have a name, since the legend prints it beside the letter.
    if (blank(text)) return false;
    slice.name = text;
    return true;
  });
  text_at(p, ui.colours.value, row, kNameColumn, slice.name);
  // Removes the tail of a longer earlier name.
  helpers::clear_to_line_end(ui.rt);
}

void edit_source_and_months(PieScreen& p) {
  common::Ui& ui = p.ui();
  PieSettings& s = p.settings;
  ui.help.help_page = help_page::kPieSourceAndMonths;
  // Any key but Enter steps the source on.
  for (;;) {
    // Shown again on every pass, in plain colour, so the user sees the source that the last key
    // chose before Enter fixes it.
    show_source(p, true);
    common::locate(ui, kSourceRow, kSourceColumn, true);
    common::KeyPress key = common::read_key(ui);
    if (!key.extended() && key.ch == common::kEnterKey) break;
    // Whether the budget is in use is passed along because open_balance_files opens the budget
    // file only in that case.
    s.source = next_source_number(s.source, false, p.st.budget_in_use());
  }
  show_source(p, false);
  typed_field(p, kSourceRow, kFromMonthColumn, kMonthWidth, std::to_string(s.from_month), [&](const std::string& text) {
    auto month = pie_from_month(text);
    if (month) s.from_month = *month;
    return month.has_value();
  });
  // The added blank erases the second digit when a month such as 12 is replaced by 3.
  text_at(p, ui.colours.value, kSourceRow, kFromMonthColumn, std::to_string(s.from_month) + " ");
  // The from-month is already stored at this point and is the lower limit here: after 7, a
  // to-month of 5 is refused and 7 is accepted.
  typed_field(p, kSourceRow, kToMonthColumn, kMonthWidth, std::to_string(s.to_month), [&](const std::string& text) {
    auto month = pie_to_month(text, s.from_month);
    if (month) s.to_month = *month;
    return month.has_value();
  });
  text_at(p, ui.colours.value, kSourceRow, kToMonthColumn, std::to_string(s.to_month) + " ");
}

// Computes the amounts before the graphics screen starts, so the waiting message stays up while
// the ledger is read.
void show_chart(PieScreen& p) {
  StatementsState& st = p.st;
  common::show_message_box(st.ui, message::kPreparingGraph, message::kDoNotInterrupt, 0);
  LedgerBalances balances(st.ui, st.balances);
  const auto amounts = pie_slice_amounts(StatementContext{st.chart, balances, st.maps, st.budget_in_use()}, p.settings);
  machine::Graphics& plane = st.ui.rt.machine.graphics;
  // Must be declared before the drawing and live to the end of the function: its destructor then
  // runs after the key wait, and also when drawing throws.
  TextModeOnExit back_to_text(plane);
  draw_pie_chart(plane, p.settings, amounts, st.ui.colour_display);
  common::wait_any_key(st.ui);
}

// Edits loop here without a repaint, because the edit functions refresh their own fields. The
// legend keys are tested by scan code before the character is looked at as a letter.
PromptEnd letter_prompt(PieScreen& p) {
  common::Ui& ui = p.ui();
  for (;;) {
    common::locate(ui, 22, 51, true);
    // Set on every pass, since the slice and source edits switch the help page to their own.
    ui.help.help_page = help_page::kPieLetter;
    common::KeyPress key = common::read_key(ui);
    if (p.is(key.scan_code, legend_entry::kMenu)) return PromptEnd::kLeave;
    if (p.is(key.scan_code, legend_entry::kCancel)) return PromptEnd::kDefaults;
    if (p.is(key.scan_code, legend_entry::kGraph)) {
      show_chart(p);
      // The message box and the chart have replaced the setup screen, so it must be painted again;
      // the settings are kept.
      return PromptEnd::kRedraw;
    }
    if (key.extended() || key.ch < 'A' || key.ch > 'E') {
      common::bell(ui);
    } else if (key.ch <= 'C') {
      edit_slice(p, static_cast<std::size_t>(key.ch - 'A'));
    } else if (key.ch == 'D') {
      edit_source_and_months(p);
    } else {
      p.settings.exceptions = !p.settings.exceptions;
      show_exceptions(p);
    }
  }
}

}  // namespace

void pie_chart(StatementsState& st) {
  if (!check_graphics_adapter(st)) return;
  PieScreen p{st, default_pie_settings(st.current_month)};
  for (;;) {
    draw_setup_screen(p);
    switch (letter_prompt(p)) {
      case PromptEnd::kLeave: return;
      // Only the settings are replaced here; the next pass of the loop paints them.
      case PromptEnd::kDefaults: p.settings = default_pie_settings(st.current_month); break;
      case PromptEnd::kRedraw: break;
    }
  }
}

}  // namespace qb::statements
