/*
 * Runs the names program from start-up through the menu loop. The session is started before the
 * names are loaded, and the loop then calls back to count, reload and run items. Changes from the
 * screens pass through apply_change, which commits, then updates memory and rereads the files.
 * LedgerDamage that reaches run_names_program is reported there.
 */
#include "names/program.h"

#include "common/notices.h"
#include "ledger/damage.h"
#include "names/name_screens.h"
#include "names/state.h"

namespace qb::names {
namespace {

const common::ProgramMenu& menu() {
  // Static, because item_name returns references into it.
  static const common::ProgramMenu m{
      "NAMES MENU",
      {"LIST/CHANGE NAMES", "ADD NAMES", "REMOVE NAMES", "PRINT NAMES LIST", "RETURN TO MAIN MENU"},
      common::MenuLayout{5, 30, 21, help_page::kMenu, common::PromptStyle::kFrameRefill, {}},
      5};
  return m;
}

void run_item(NamesState& st, int selection) {
  // Set before the item runs, since the screens take their heading from it.
  st.selection = selection;
  switch (selection) {
    case kListChange: list_and_change(st); break;
    case kAddNames: add_names(st); break;
    case kRemoveNames: remove_names(st); break;
    case kPrintList: print_names_list(st); break;
  }
}

}  // namespace

// Selections count from 1 and items from 0; at() throws for a selection of 0, the value before any
// item has run.
const std::string& item_name(int selection) { return menu().items.at(static_cast<std::size_t>(selection - 1)); }

void load_names(NamesState& st) {
  common::guarded(st.ui(), common::book_location::kLoadNames, [&] {
    st.names = ledger::load_names(st.book.dos(), st.book.drives);
    // Must follow the names, whose count says how many addresses to read.
    st.addresses = read_addresses(st.names_book(), st.names.name_count);
  });
}

void apply_change(NamesState& st, NameChange change) {
  // The commit comes first: if it throws, st.names is unchanged. The reload afterwards also brings
  // in the addresses, which a NameChange does not carry.
  common::commit(st.book, change.batch);
  st.names = std::move(change.names);
  load_names(st);
}

void run_names_program(helpers::Runtime rt) {
  NamesState st(rt);
  try {
    common::start_book_session(st.book, help_page::kMenu);
    load_names(st);
    common::run_menu_loop(st.book, menu(),
                          common::MenuActions{[&st] { return long{st.names.name_count}; }, "NAMES ON FILE",
                                              [&st] { load_names(st); }, [&st](int item) { run_item(st, item); }});
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui(), damage.what());
  }
}

void register_names_program(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(common::kNamesProgram, [rt] { run_names_program(rt); });
}

}  // namespace qb::names
