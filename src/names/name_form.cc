/*
 * Edits one name on a form and returns a record, leaving the files and the names in memory alone.
 * edit_name builds the fields, runs the form and turns its end into a record, an empty result or
 * ContinueAtMenu. check_field holds the rules for a field and serves both the form's own checks
 * and the last check of the name. Field 0 is the name, and field f from 1 on belongs to address
 * entry f - 1.
 */
#include "names/name_form.h"

#include "common/screen.h"
#include "helpers/text_order.h"

namespace qb::names {
namespace {

constexpr int kNameField = 0;
// The fields lie on rows 4 to 11 (4 + f), so this row is clear below them.
constexpr int kRoomRow = 13;

struct FieldInfo {
  const char* label;
  int width;
  int help_page;
};
// The order is that of the form's field numbers and so of the address entries. The seven address
// widths add up to 170, well over the shared 90 characters, so width alone does not keep an
// address within the area.
constexpr FieldInfo kFields[] = {
    {"NAME", 28, help_page::kName},           {"ADDRESS LINE 1", 35, help_page::kAddressLine},
    {"ADDRESS LINE 2", 35, help_page::kAddressLine}, {"CITY", 20, help_page::kCityStateZip},
    {"STATE", 15, help_page::kCityStateZip},  {"ZIP CODE", 10, help_page::kCityStateZip},
    {"PHONE", 20, help_page::kDetails},       {"NOTE", 35, help_page::kDetails},
};

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What the address fields take of the 90-character area: an empty field one character.
int room_taken(const common::Form& form, int except) {
  // Seven empty fields take 7 of the 90 and leave 83. An `except` of -1 matches no field and
  // counts them all.
  int taken = 0;
  for (int f = 1; f <= ledger::kAddressFields; ++f)
    if (f != except) taken += std::max<int>(1, static_cast<int>(form.text(f).size()));
  return taken;
}

// Equality is that of compare_text, not of the raw strings. Entry n is passed over so that a name
// can be kept while its address is edited; n = 0 passes over none.
bool name_taken(const ledger::Names& names, int n, const std::string& text) {
  for (int k = 1; k <= names.name_count; ++k)
    if (k != n && helpers::compare_text(text, names.name_text[static_cast<std::size_t>(k)]) == 0) return true;
  return false;
}

std::optional<std::string> check_field(const NamesState& st, const common::Form& form, int n, int f,
                                       std::string& text) {
  // `text` is changed in place, so the caller gets the trimmed text back. An empty result means
  // the field is accepted.
  text = without_trailing_blanks(text);
  if (f == kNameField) {
    if (text.empty()) return "** A NAME IS NEEDED **";
    if (name_taken(st.names, n, text)) return "** THAT NAME IS ALREADY ON FILE **";
    return std::nullopt;
  }
  // The field's old text is left out because the new text replaces it. If the others take 60, the
  // room is 30 and a text of 31 characters is refused.
  const int room = static_cast<int>(ledger::kAddressArea) - room_taken(form, f);
  if (std::max<int>(1, static_cast<int>(text.size())) > room)
    return "** ONLY " + std::to_string(room) + " CHARACTERS FIT IN THIS FIELD **";
  return std::nullopt;
}

}  // namespace

std::optional<NameRecord> edit_name(NamesState& st, int n, const NameRecord& start) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  if (n > 0) {
    common::apply_colour(ui, ui.colours.label);
    common::print_at(ui, 3, 66, "NAME #:" + std::to_string(n));
  }
  std::vector<common::FormField> fields;
  for (int f = 0; f <= ledger::kAddressFields; ++f) {
    const FieldInfo& info = kFields[f];
    fields.push_back(common::FormField{info.label, 4 + f, info.width, info.help_page,
                                       f == kNameField ? start.name : start.address[static_cast<std::size_t>(f - 1)]});
  }
  common::FormLayout layout;
  layout.review_help_page = help_page::kReview;
  common::Form form(ui, layout, std::move(fields));
  form.check = [&](int f, std::string& text) { return check_field(st, form, n, f, text); };
  form.changed = [&] {
    common::apply_colour(ui, ui.colours.label);
    common::print_at(ui, kRoomRow, 4, "ROOM LEFT IN THE ADDRESS");
    common::apply_colour(ui, ui.colours.value);
    // The two blanks wipe leftover digits: without them, 9 printed over 10 would read 90.
    common::print_at(ui, kRoomRow, 30, std::to_string(static_cast<int>(ledger::kAddressArea) - room_taken(form, -1)) + "  ");
    common::plain_colour(ui);
  };
  form.draw();
  // A new name is led through all fields first; an existing one opens at the review.
  common::FormEnd end = n == 0 ? form.enter_all() : form.review();
  for (;;) {
    if (end == common::FormEnd::kMenu) throw common::ContinueAtMenu{};
    if (end == common::FormEnd::kCancel) return std::nullopt;
    // A copy, because check_field trims it; the trimmed name is what goes into the record.
    std::string name = form.text(kNameField);
    if (auto refused = check_field(st, form, n, kNameField, name)) {
      form.show_message(*refused);
      // A refused name returns to the review even for a new entry, so what was typed in the other
      // fields is kept.
      end = form.review();
      continue;
    }
    NameRecord record{name, {}};
    for (int f = 1; f <= ledger::kAddressFields; ++f) record.address[static_cast<std::size_t>(f - 1)] = form.text(f);
    return record;
  }
}

}  // namespace qb::names
