/*
 * Shows a screen of lettered fields and lets the user fill them in and correct them. enter_all()
 * walks the fields through edit() and ends in review(), which calls edit() again for a chosen
 * letter. Both act on the scan code that edit() returns, compared with the legend's key codes. A
 * field's stored text changes in edit() only after the check accepts it.
 */
#include "common/form.h"

#include "common/keys.h"
#include "common/notices.h"
#include "common/screen.h"
#include "machine/keyboard.h"

namespace qb::common {
namespace {

// These are legend entry numbers, not scan codes; key_code() gives the key to compare with.
constexpr int kRecordEntry = 1;
constexpr int kCancelEntry = 2;
constexpr int kMenuEntry = 3;

char letter(int field) { return static_cast<char>('A' + field); }

}  // namespace

Form::Form(Ui& ui, FormLayout layout, std::vector<FormField> fields)
    : ui_(ui), layout_(std::move(layout)), fields_(std::move(fields)) {}

void Form::show_field(int i) {
  const FormField& f = fields_.at(static_cast<std::size_t>(i));
  std::string value = shown ? shown(i) : f.text;
  // Pads but does not cut: a 3-character value in a field of width 10 gets 7 blanks, which wipe a
  // longer earlier value, while a shown text wider than the field stays whole.
  value.resize(static_cast<std::size_t>(std::max(f.width, static_cast<int>(value.size()))), ' ');
  apply_colour(ui_, ui_.colours.value);
  print_at(ui_, f.row, layout_.value_column, value);
  plain_colour(ui_);
}

void Form::draw_legend() {
  std::vector<int> items{kRecordEntry, kCancelEntry, kMenuEntry};
  items.insert(items.end(), layout_.extra_legend.begin(), layout_.extra_legend.end());
  common::draw_legend(ui_, layout_.legend_column, items);
}

void Form::draw() {
  draw_legend();
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    const FormField& f = fields_[static_cast<std::size_t>(i)];
    plain_colour(ui_);
    print_at(ui_, f.row, 1, std::string(1, letter(i)) + ". ");
    apply_colour(ui_, ui_.colours.label);
    print(ui_, f.label);
    show_field(i);
  }
  if (changed) changed();
}

void Form::show_message(const std::string& message) { show_message_line(ui_, layout_.message_row, message); }

int Form::edit(int i) {
  FormField& f = fields_.at(static_cast<std::size_t>(i));
  // Typing works on a copy, so Cancel and Menu can leave the stored text as it was. After a
  // refusal the copy keeps what was typed, ready to be corrected.
  std::string typed = f.text;
  for (;;) {
    locate(ui_, f.row, layout_.value_column, true);
    ui_.help.help_page = f.help_page;
    FieldResult r = enter_field(ui_, typed, f.width, f.upcase);
    const int scan = r.scan_code;
    // Tested before the check, so a refused value cannot hold the user in the field.
    if (scan == ui_.legend.key_code(kCancelEntry) || scan == ui_.legend.key_code(kMenuEntry)) {
      show_field(i);
      return scan;
    }
    typed = r.text;
    std::optional<std::string> refused = check ? check(i, typed) : std::nullopt;
    if (refused) {
      show_message(*refused);
      continue;
    }
    show_message("");
    // Stored before the redraw and the changed callback, since both may read the new text. The
    // check may have rewritten it.
    f.text = typed;
    show_field(i);
    if (changed) changed();
    return scan;
  }
}

bool Form::typed_in_turn(int i) const {
  const FormField& f = fields_.at(static_cast<std::size_t>(i));
  return f.editable && f.refusal.empty();
}

int Form::last_letter() const {
  int last = 0;
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i)
    if (fields_[static_cast<std::size_t>(i)].editable) last = i;
  // Fields with a refusal count here, because their letter must still bring up the message. With
  // no editable field the result is 0, and the prompt offers A alone.
  return last;
}

FormEnd Form::enter_all(int first) {
  const int n = static_cast<int>(fields_.size());
  for (int i = first; i >= 0 && i < n;) {
    if (!typed_in_turn(i)) {
      ++i;
      continue;
    }
    const int scan = edit(i);
    if (scan == ui_.legend.key_code(kCancelEntry)) return FormEnd::kCancel;
    if (scan == ui_.legend.key_code(kMenuEntry)) return FormEnd::kMenu;
    if (scan == ui_.legend.key_code(kRecordEntry)) return FormEnd::kRecord;
    if (scan == machine::scan::kUp) {
      // Looks back past fields that are not typed in turn: from field 2 with field 1 locked, Up
      // goes to 0. If none is found down to first, i stays and the same field is typed again.
      int before = i - 1;
      while (before >= first && !typed_in_turn(before)) --before;
      if (before >= first) i = before;
    } else {
      ++i;
    }
  }
  return review();
}

FormEnd Form::review() {
  const int t = layout_.prompt_top;
  const char last = letter(last_letter());
  // Redrawing on each turn puts the underscore back at column 52, where the chosen letter was
  // printed.
  for (;;) {
    plain_colour(ui_);
    draw_box(ui_, t, 28, t + 2, 54);
    print_at(ui_, t + 1, 30, std::string("ENTER SELECTION (A-") + last + ") _");
    locate(ui_, t + 1, 52, true);
    ui_.help.help_page = layout_.review_help_page;
    KeyPress key = read_key(ui_);
    if (key.extended()) {
      const int s = key.scan_code;
      if (s == ui_.legend.key_code(kRecordEntry)) return FormEnd::kRecord;
      if (s == ui_.legend.key_code(kCancelEntry)) return FormEnd::kCancel;
      if (s == ui_.legend.key_code(kMenuEntry)) return FormEnd::kMenu;
      if (review_key && review_key(s)) continue;
      bell(ui_);
      continue;
    }
    const int i = key.ch - 'A';
    // The range tests come first because they guard the index: a character below A would make i
    // negative.
    if (key.ch < 'A' || key.ch > last || !fields_[static_cast<std::size_t>(i)].editable) {
      bell(ui_);
      continue;
    }
    if (!fields_[static_cast<std::size_t>(i)].refusal.empty()) {
      show_message(fields_[static_cast<std::size_t>(i)].refusal);
      continue;
    }
    print_at(ui_, t + 1, 52, std::string(1, static_cast<char>(key.ch)));
    // Only Cancel and Menu leave the form from here. Any other key that ends the field, the Record
    // key included, returns to the prompt, where Record can then be pressed.
    const int scan = edit(i);
    if (scan == ui_.legend.key_code(kCancelEntry)) return FormEnd::kCancel;
    if (scan == ui_.legend.key_code(kMenuEntry)) return FormEnd::kMenu;
  }
}

}  // namespace qb::common
