/*
 * Draws the parts that the program's screens have in common and checks the display hardware. The
 * frame clears the screen before anything else, so a screen's own contents and its legend have to
 * be drawn after it.
 */
#include "statements/statements_screen.h"

#include "common/keys.h"
#include "common/message_box.h"
#include "common/product_title.h"
#include "common/screen.h"
#include "common/title_block.h"
#include "ledger/dates.h"
#include "machine/machine.h"
#include "statements/statement_tables.h"

namespace qb::statements {

std::string month_and_year(const StatementsState& st) {
  return common::month_and_year(st.current_month, st.current_year);
}

void draw_title_block(StatementsState& st) {
  common::draw_title_block(st.ui, 1, st.company.name(), st.current_month, st.current_year);
}

void draw_statements_frame(StatementsState& st) {
  common::Ui& ui = st.ui;
  common::clear_screen(ui);
  draw_title_block(st);
  // menu_choice counts from 1 and must be set before a frame is drawn: 0 would wrap to a huge
  // index.
  const std::string& item = statements_menu_items().at(static_cast<std::size_t>(st.menu_choice - 1));
  common::plain_colour(ui);
  common::print_at(ui, 2, common::centre_column(item), item);
}

void draw_statements_legend(StatementsState& st, Legend legend) {
  // The numbers are those of legend_entry, so a legend should list the keys its screen answers.
  switch (legend) {
    case Legend::kHelp: common::draw_legend(st.ui, 36, {}); break;
    case Legend::kRecord: common::draw_legend(st.ui, 16, {1, 2, 3}); break;
    case Legend::kMenu: common::draw_legend(st.ui, 28, {3}); break;
    case Legend::kPrint: common::draw_legend(st.ui, 16, {2, 3, 5}); break;
    case Legend::kGraph: common::draw_legend(st.ui, 16, {2, 3, 6}); break;
  }
}

bool check_graphics_adapter(StatementsState& st) {
  // Only the display bits count; every setting except monochrome passes.
  const std::uint8_t display = st.ui.rt.machine.equipment_byte & machine::equipment::kDisplayMask;
  if (display != machine::equipment::kMonochrome) return true;
  common::show_message_box(st.ui, message::kGraphingNeedsAdapter, message::kSystemLacksIt,
                           message::kSpacebarToContinue);
  common::wait_any_key(st.ui);
  return false;
}

}  // namespace qb::statements
