/*
 * Runs two prompts in turn: one names an account, the other offers its graphs. enter_account turns
 * the typed text into a chart record, select waits for a key and may call draw_graphs, and the
 * returned Selection tells bar_trend_graph how much of the screen to restore before it asks again.
 * The steps share the StatementsState, and one set of figures serves both graphs.
 */
#include "statements/bar_trend_graph.h"

#include <optional>
#include <string>

#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/chart.h"
#include "statements/bar_graph.h"
#include "statements/graph_mode.h"
#include "statements/graph_series.h"
#include "statements/ledger_balances.h"
#include "statements/program_tables.h"
#include "statements/statements_screen.h"
#include "statements/trend_graph.h"

namespace qb::statements {
namespace {

constexpr int kAccountRow = 10;
constexpr int kAccountColumn = 36;
constexpr int kAccountWidth = 35;
constexpr std::size_t kTitleStart = 5;  // the title starts at the label's sixth character

// How the selection prompt was left.
enum class Selection { kLeave, kOtherAccount, kDrawn };

bool is(const StatementsState& st, int scan, int entry) { return is_legend_key(st.ui, scan, entry); }

// The rest of the row is cleared from where printing stopped, so a shorter account text leaves no
// tail of a longer one.
void show_account_text(StatementsState& st, const std::string& text) {
  common::Ui& ui = st.ui;
  common::apply_colour(ui, ui.colours.value);
  common::print_at(ui, kAccountRow, kAccountColumn, text);
  helpers::clear_to_line_end(ui.rt);
}

// A candidate of the lookup shown in the field, and the key read there.
machine::Key offer_candidate(StatementsState& st, int account) {
  show_account_text(st, st.chart.account_text[static_cast<std::size_t>(account)]);
  common::locate(st.ui, kAccountRow, kAccountColumn, true);
  common::KeyPress key = common::read_key(st.ui);
  // The lookup takes a machine::Key, so an extended key is passed on by its scan code and an
  // ordinary one by its character.
  if (key.extended()) return machine::Key::extended_key(static_cast<std::uint8_t>(key.scan_code));
  return machine::Key::character(static_cast<std::uint8_t>(key.ch));
}

// The account record named in the field; none after F3. An account that cannot be found,
// or Escape while browsing, rings the bell and asks again.
std::optional<int> enter_account(StatementsState& st) {
  common::Ui& ui = st.ui;
  const ledger::AccountOrders accounts{st.chart.account_text, st.chart.title_order, st.chart.number_order};
  for (;;) {
    // After select the legend still shows the graph keys, so it is drawn anew on each round.
    draw_statements_legend(st, Legend::kMenu);
    common::locate(ui, kAccountRow, kAccountColumn, true);
    helpers::clear_to_line_end(ui.rt);
    ui.help.help_page = help_page::kGraphAccount;
    common::FieldResult typed = common::enter_field(ui, "", kAccountWidth, true);
    // Tested before the lookup, so F3 leaves whatever stands in the field.
    if (is(st, typed.scan_code, legend_entry::kMenu)) return std::nullopt;
    // While browsing, the lookup hands each candidate's record number to the callback and gets
    // back the key read in the field.
    ledger::LookupResult found =
        ledger::find_graph_account(accounts, typed.text, [&](int k) { return offer_candidate(st, k); });
    if (found.found()) return found.index;
    common::bell(ui);
  }
}

void draw_graphs(StatementsState& st, int account) {
  const std::string& label = st.chart.account_text[static_cast<std::size_t>(account)];
  // A label of five characters or fewer has no title and gives an empty one. "1000 CASH" gives the
  // title "CASH" and, below, the number "1000".
  const std::string title = label.size() > kTitleStart ? label.substr(kTitleStart) : "";
  const std::string number = label.substr(0, std::min<std::size_t>(4, label.size()));
  LedgerBalances balances(st.ui, st.balances);
  // The figures are complete before draw_bar_graph leaves the text screen, and the trend line is
  // later computed from this same series.
  const GraphSeries series = graph_series(balances, st.maps, account, label, st.budget_in_use());
  machine::Graphics& plane = st.ui.rt.machine.graphics;
  // Its lifetime spans both drawings and both key waits, so the text mode returns only when the
  // function is left.
  TextModeOnExit back_to_text(plane);
  // GraphTitles holds views, so the captions and the title are named strings that outlive the
  // drawing calls.
  const std::string bar_caption = "BAR-" + number;
  draw_bar_graph(plane, series, st.maps, GraphTitles{title, bar_caption}, st.ui.colour_display, st.budget_in_use());
  common::wait_any_key(st.ui);
  const TrendLine trend = trend_line(series, st.maps, st.company.trend_month, st.current_month);
  const std::string trend_caption = "TREND-" + number;
  draw_trend_graph(plane, series, trend, st.maps, GraphTitles{title, trend_caption}, st.ui.colour_display);
  common::wait_any_key(st.ui);
}

// Shows the full account text in place of what was typed, then waits for one of three legend keys.
// The graphs are drawn from here, so kDrawn means that the text screen has been lost.
Selection select(StatementsState& st, int account) {
  common::Ui& ui = st.ui;
  show_account_text(st, st.chart.account_text[static_cast<std::size_t>(account)]);
  draw_statements_legend(st, Legend::kGraph);
  common::plain_colour(ui);
  common::draw_box(ui, 21, 30, 23, 50);
  common::print_at(ui, 22, 32, "ENTER SELECTION _");
  for (;;) {
    // Column 48 is the underscore of the prompt, whose 17 characters start at column 32.
    common::locate(ui, 22, 48, true);
    ui.help.help_page = help_page::kGraphAccount;
    common::KeyPress key = common::read_key(ui);
    if (is(st, key.scan_code, legend_entry::kMenu)) return Selection::kLeave;
    if (is(st, key.scan_code, legend_entry::kCancel)) return Selection::kOtherAccount;
    if (is(st, key.scan_code, legend_entry::kGraph)) {
      draw_graphs(st, account);
      return Selection::kDrawn;
    }
    common::bell(ui);
  }
}

void draw_account_screen(StatementsState& st) {
  common::Ui& ui = st.ui;
  draw_statements_frame(st);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, kAccountRow, 22, "ACCOUNT NAME");
}

// The selection box goes when another account is to be named.
void clear_selection_box(StatementsState& st) {
  // Rows 21 to 23 are those of the box that select draws.
  for (int row = 21; row <= 23; ++row) {
    common::locate(st.ui, row, 1, false);
    helpers::clear_to_line_end(st.ui.rt);
  }
}

}  // namespace

void bar_trend_graph(StatementsState& st) {
  if (!check_graphics_adapter(st)) return;
  draw_account_screen(st);
  for (;;) {
    std::optional<int> account = enter_account(st);
    if (!account) return;
    // After kOtherAccount the frame is still there and only the box has to go; after kDrawn the
    // whole text screen must be built again.
    switch (select(st, *account)) {
      case Selection::kLeave: return;
      case Selection::kOtherAccount: clear_selection_box(st); break;
      case Selection::kDrawn: draw_account_screen(st); break;
    }
  }
}

}  // namespace qb::statements
