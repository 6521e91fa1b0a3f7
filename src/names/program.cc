#include "names/program.h"

#include "common/notices.h"
#include "ledger/damage.h"
#include "names/name_screens.h"
#include "names/state.h"

namespace qb::names {
namespace {

const common::ProgramMenu& menu() {
  static const common::ProgramMenu m{
      "NAMES MENU",
      {"LIST/CHANGE NAMES", "ADD NAMES", "REMOVE NAMES", "PRINT NAMES LIST", "RETURN TO MAIN MENU"},
      common::MenuLayout{5, 30, 21, help_page::kMenu, common::PromptStyle::kFrameRefill, {}},
      5};
  return m;
}

void run_item(NamesState& st, int selection) {
  st.selection = selection;
  switch (selection) {
    case kListChange: list_and_change(st); break;
    case kAddNames: add_names(st); break;
    case kRemoveNames: remove_names(st); break;
    case kPrintList: print_names_list(st); break;
    default: common::return_to_main_menu(st.book);
  }
}

void menu_loop(NamesState& st) {
  for (;;) {
    try {
      if (st.book.reload) {
        st.book.reload = false;
        common::read_journal_state(st.book);
        load_names(st);
      }
      common::draw_program_menu(st.book, menu(), st.names.name_count, "NAMES ON FILE");
      run_item(st, common::choose_menu_item(st.book, menu()));
    } catch (const common::ContinueAtMenu&) {
      // A failure sent the program back to its menu.
    }
  }
}

}  // namespace

const std::string& item_name(int selection) { return menu().items.at(static_cast<std::size_t>(selection - 1)); }

void load_names(NamesState& st) {
  common::guarded(st.ui(), common::book_location::kLoadNames, [&] {
    st.names = ledger::load_names(st.book.dos(), st.book.drives);
    st.addresses = read_addresses(st.names_book(), st.names.name_count);
  });
}

void apply_change(NamesState& st, NameChange change) {
  common::commit(st.book, change.batch);
  st.names = std::move(change.names);
  load_names(st);
}

void run_names_program(helpers::Runtime rt) {
  NamesState st(rt);
  try {
    common::start_book_session(st.book, help_page::kMenu);
    load_names(st);
    menu_loop(st);
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui(), damage.what());
  }
}

void register_names_program(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(kNamesProgram, [rt] { run_names_program(rt); });
}

}  // namespace qb::names
