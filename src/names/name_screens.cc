/*
 * Runs the screens that list, change, add, remove and print names. The lists work with positions
 * in the sorted order while the changes take name numbers; name_at and position_of convert between
 * the two. Changing and removing share choose_name, whose position and message belong to the
 * caller and so last from one round to the next. Files are changed through apply_change, which
 * replaces the names in `st`, so references into them must not be used after it.
 */
#include "names/name_screens.h"

#include "common/browse_list.h"
#include "common/help.h"
#include "common/keys.h"
#include "common/list_output.h"
#include "common/screen.h"
#include "ledger/lookup.h"
#include "names/name_form.h"

namespace qb::names {
namespace {

// Used both to draw the legend and to look up the key that leaves the list, so the two agree.
constexpr int kMenuEntry = 3;

common::BrowseLayout list_layout(int help) {
  common::BrowseLayout layout;
  layout.first_row = 6;
  layout.rows = 14;
  layout.help_page = help;
  return layout;
}

std::string pad(std::string text, std::size_t width) {
  // resize also cuts a longer text, which keeps the columns aligned.
  text.resize(width, ' ');
  return text;
}

std::string number_column(int n) {
  std::string number = std::to_string(n);
  // Right-aligns to four places. The size test matters because 4 - size is unsigned and would wrap
  // to a huge count for a five-digit number.
  return std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number;
}

std::string list_line(const NamesState& st, int n) {
  return number_column(n) + "  " + pad(st.names.name_text[static_cast<std::size_t>(n)], ledger::kNameWidth) + "  " +
         st.addresses[static_cast<std::size_t>(n)][0];
}

int name_at(const NamesState& st, int position) { return st.names.name_order[static_cast<std::size_t>(position)]; }

int position_of(const NamesState& st, int n) {
  for (int p = 1; p <= st.names.name_count; ++p)
    if (name_at(st, p) == n) return p;
  // A number that is not in the order falls back to the top of the list.
  return 1;
}

common::BrowseList names_list(const NamesState& st) {
  common::BrowseList list;
  // The count is copied, while the callbacks look into `st`. The list must be built anew after a
  // change, as choose_name does in each round.
  list.count = st.names.name_count;
  list.line = [&st](int p) { return list_line(st, name_at(st, p)); };
  list.find = [&st](std::string_view typed) {
    ledger::LookupRules rules;
    rules.count = st.names.name_count;
    rules.order = &st.names.name_order;
    // The return type is spelled out because a deduced one would be a std::string copy, leaving
    // the caller a view of a dead temporary.
    rules.candidate = [&st](int n) -> std::string_view { return st.names.name_text[static_cast<std::size_t>(n)]; };
    return ledger::first_position_from(typed, rules);
  };
  return list;
}

void draw_list_screen(NamesState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 4, 1, " NO.  NAME                          FIRST ADDRESS LINE");
  common::print_at(ui, 5, 1, "----  ----------------------------  " + std::string(35, '-'));
  common::draw_legend(ui, 28, {kMenuEntry});
}

// The list until a name is chosen with Enter (its number) or F3 (0). Other function
// keys ring the bell.
int choose_name(NamesState& st, int help, int& position, std::string& message) {
  for (;;) {
    // Redrawn in each round, since the form or a question may have covered the screen.
    draw_list_screen(st);
    common::BrowseEnd end = common::browse(st.ui(), list_layout(help), names_list(st), position, message);
    // Cleared after one showing, so a refusal does not come back with the next round.
    message.clear();
    position = end.position;
    if (end.scan_code == st.ui().legend.key_code(kMenuEntry)) return 0;
    if (end.chosen()) return name_at(st, end.position);
    common::bell(st.ui());
  }
}

NameRecord record_of(const NamesState& st, int n) {
  return NameRecord{st.names.name_text[static_cast<std::size_t>(n)], st.addresses[static_cast<std::size_t>(n)]};
}

// Name lines for the printed list: the number, the name and the first address line, then
// the further fields under the address, and an empty line.
std::vector<std::string> printed_lines(const NamesState& st) {
  std::vector<std::string> lines;
  // 36 is 4 + 2 + 28 + 2, the columns of list_line before the address, so further fields stand
  // under the first line.
  const std::string indent(36, ' ');
  for (int p = 1; p <= st.names.name_count; ++p) {
    const int n = name_at(st, p);
    const ledger::Address& a = st.addresses[static_cast<std::size_t>(n)];
    lines.push_back(list_line(st, n));
    // City, state and ZIP as a check prints them: "PORT ELLIS, OR 97499".
    std::string place = a[2];
    // A separator goes in only when something stands before it: without a city the line is "OR
    // 97499", without a state "PORT ELLIS 97499".
    if (!a[3].empty()) place += (place.empty() ? "" : ", ") + a[3];
    if (!a[4].empty()) place += (place.empty() ? "" : " ") + a[4];
    // a[0] is missing here because list_line has already printed it.
    for (const std::string& more : {a[1], place, a[5], a[6]})
      if (!more.empty()) lines.push_back(indent + more);
    lines.push_back("");
  }
  if (lines.empty()) lines.push_back("NO NAMES ON FILE");
  return lines;
}

}  // namespace

void list_and_change(NamesState& st) {
  int position = 1;
  std::string message;
  for (;;) {
    const int n = choose_name(st, help_page::kList, position, message);
    if (n == 0) return;
    std::optional<NameRecord> record = edit_name(st, n, record_of(st, n));
    if (!record) continue;
    apply_change(st, change_name(st.names_book(), st.names, n, *record));
    // A new spelling can move the entry in the order, but its number stays n, so the cursor
    // follows it.
    position = position_of(st, n);
  }
}

void add_names(NamesState& st) {
  common::Ui& ui = st.ui();
  for (;;) {
    // Tested before the form opens, so that nobody types a name that add_name would then refuse
    // with an exception.
    if (st.names.name_count >= ledger::kMaxNames) {
      // The file holds all it can: the help page says so, then the bell.
      ui.help.help_page = help_page::kFileFull;
      common::show_help(ui);
      common::bell(ui);
      return;
    }
    std::optional<NameRecord> record = edit_name(st, 0, NameRecord{});
    // F2 gives no record and the loop offers an empty form again; F3 leaves through the
    // ContinueAtMenu that edit_name throws.
    if (record) apply_change(st, add_name(st.names_book(), st.names, *record));
  }
}

void remove_names(NamesState& st) {
  int position = 1;
  std::string message;
  for (;;) {
    const int n = choose_name(st, help_page::kRemoveList, position, message);
    if (n == 0) return;
    // A reference into st.names, good only until apply_change below.
    const std::string& name = st.names.name_text[static_cast<std::size_t>(n)];
    int references = 0;
    common::guarded(st.ui(), common::book_location::kReadBook,
                    [&] { references = name_references(st.names_book(), n); });
    // Names in use are turned away here, before the question, because remove_name throws for them.
    if (references > 0) {
      message = "** " + name + " IS NAMED BY " + std::to_string(references) +
                (references == 1 ? " TRANSACTION" : " TRANSACTIONS") + "; IT STAYS **";
      continue;
    }
    st.ui().help.help_page = help_page::kRemoveConfirm;
    if (!common::ask_yes_no(st.ui(), list_layout(help_page::kRemoveConfirm), "REMOVE " + name + "?")) continue;
    apply_change(st, remove_name(st.names_book(), st.names, n));
    // Removing the entry at position 5 of 5 moves the cursor to 4. When the last name is gone the
    // position stays 1, not 0.
    position = std::min(position, std::max(1, st.names.name_count));
  }
}

void print_names_list(NamesState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  common::draw_legend(ui, 22, {2, 3});
  auto output = common::choose_list_output(ui, 6, "NAMES.RPT", help_page::kOutput, help_page::kFileName);
  // No output was chosen, so nothing is printed.
  if (!output) return;
  common::ListPages pages{"NAMES LIST", st.book.company.name(),
                          {" NO.  NAME                          ADDRESS",
                           "----  ----------------------------  " + std::string(35, '-')}};
  common::print_list(ui, *output, pages, printed_lines(st), st.book.printer_codes);
}

}  // namespace qb::names
