#pragma once
// A screen of lettered fields ("A. NAME", "B. ADDRESS LINE 1", ...), each typed through
// the field editor, and the review prompt that takes a letter to change a field again:
//
//   <F1> record   <F2> cancel   <F3> back to the menu   A.. the field of that letter
//
// Walking through the fields (enter_all), Enter and Down go to the next field, Up to the
// one before, F1 records at once. A field's check may refuse what was typed with a
// message: the bell, the message on the message row, and the field is typed again.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui.h"

namespace qb::common {

struct FormField {
  FormField(std::string label_, int row_, int width_, int help_page_, std::string text_ = {})
      : label(std::move(label_)), row(row_), width(width_), help_page(help_page_), text(std::move(text_)) {}

  std::string label;  // "NAME"
  int row = 0;
  int width = 1;
  int help_page = 0;
  std::string text;   // the value as it is typed
  bool editable = true;
  bool upcase = true;  // letters typed in capitals (not in a folder name)
  // Not empty: the field cannot be changed now; choosing it shows this message.
  std::string refusal;
};

struct FormLayout {
  int value_column = 21;
  int message_row = 19;
  int prompt_top = 21;     // the review prompt's box rows
  int review_help_page = 0;
  int legend_column = 16;  // the legend: RECORD, CANCEL, MENU (and the extra entries), HELP
  std::vector<int> extra_legend;  // legend entries after MENU (7: ACTUAL AMOUNTS)
};

enum class FormEnd { kRecord, kCancel, kMenu };

class Form {
 public:
  Form(Ui& ui, FormLayout layout, std::vector<FormField> fields);

  // Whether what was typed into field i may stay; it may put the text in its normal form.
  // A message refuses it.
  std::function<std::optional<std::string>(int field, std::string& text)> check;
  // How field i is shown when it is not being typed (default: its text).
  std::function<std::string(int field)> shown;
  // Runs after a field changed (to show totals or room left).
  std::function<void()> changed;
  // A function key at the review prompt other than F1, F2, F3: true when it was taken.
  std::function<bool(int scan_code)> review_key;

  const std::string& text(int field) const { return fields_.at(static_cast<std::size_t>(field)).text; }
  void set_text(int field, std::string text) { fields_.at(static_cast<std::size_t>(field)).text = std::move(text); }

  // Every label and value, and the legend.
  void draw();
  void show_field(int field);
  // The bell and a message on the message row (empty: the row is cleared).
  void show_message(const std::string& message);
  // The editable fields from `first` on in turn, then the review prompt (F1 in a field:
  // kRecord at once).
  FormEnd enter_all(int first = 0);
  FormEnd review();

 private:
  // Types field i until its check takes it; returns the key that ended it.
  int edit(int field);
  int last_letter() const;
  void draw_legend();
  // Walking through the fields stops at this one.
  bool typed_in_turn(int field) const;
  Ui& ui_;
  FormLayout layout_;
  std::vector<FormField> fields_;
};

}  // namespace qb::common
