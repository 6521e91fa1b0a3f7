// DISPLAY & PRINTER SETTINGS: the colour or monochrome display and the two printer control
// sequences of HARDWARE.LDG, five codes each, lettered A to K; beside each code the name of
// a common one. Recorded, the settings take effect at once.
#include <cctype>

#include "common/form.h"
#include "common/screen.h"
#include "ledger/hardware_file.h"
#include "ledger/files.h"
#include "utilities/screens.h"

namespace qb::utilities {
namespace {

constexpr int kColourField = 0;
constexpr int kFirstCodeRow[2] = {7, 14};
constexpr int kCodeWidth = 3;
constexpr int kNameColumn = 27;

int sequence_of(int field) { return (field - 1) / ledger::kSequenceCodes; }
int code_of(int field) { return (field - 1) % ledger::kSequenceCodes; }

std::vector<common::FormField> settings_fields(const ledger::HardwareSettings& s) {
  std::vector<common::FormField> fields;
  fields.emplace_back("COLOUR DISPLAY", 4, 1, help_page::kColourDisplay, s.colour_display ? "Y" : "N");
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < ledger::kSequenceCodes; ++i)
      fields.emplace_back("CODE " + std::to_string(i + 1), kFirstCodeRow[k] + i, kCodeWidth, help_page::kPrinterCode,
                          std::to_string(s.printer_sequence[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]));
  return fields;
}

std::optional<std::string> check_setting(int field, std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (field == kColourField) {
    if (text != "Y" && text != "N") return "** TYPE Y FOR A COLOUR DISPLAY, N FOR MONOCHROME **";
    return std::nullopt;
  }
  if (text.empty()) text = "0";  // an empty code sends a NUL, as the programs read it
  auto code = ledger::parse_int_line(text);
  if (!code || *code < 0 || *code > 255) return "** A PRINTER CODE IS A NUMBER FROM 0 TO 255 **";
  text = std::to_string(*code);
  return std::nullopt;
}

ledger::HardwareSettings settings_of(const common::Form& form) {
  ledger::HardwareSettings s;
  s.colour_display = form.text(kColourField) == "Y";
  for (int f = 1; f <= 2 * ledger::kSequenceCodes; ++f)
    s.printer_sequence[static_cast<std::size_t>(sequence_of(f))][static_cast<std::size_t>(code_of(f))] =
        std::stoi(form.text(f));
  return s;
}

// The headings of the two sequences, what the display answer means, and the name of each
// common code, in the accent colour.
void show_meanings(common::Ui& ui, const common::Form& form) {
  auto side = [&](int row, std::string text) {
    text.resize(80 - kNameColumn + 1, ' ');
    common::print_at(ui, row, kNameColumn, text);
  };
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, kFirstCodeRow[0] - 1, 4, "PRINTER CODES SENT BEFORE 132-COLUMN REPORTS");
  common::print_at(ui, kFirstCodeRow[1] - 1, 4, "PRINTER CODES SENT BEFORE 80-COLUMN REPORTS");
  common::apply_colour(ui, ui.colours.accent);
  side(4, form.text(kColourField) == "Y" ? "COLOUR" : "MONOCHROME");
  for (int f = 1; f <= 2 * ledger::kSequenceCodes; ++f) {
    auto code = ledger::parse_int_line(form.text(f));
    side(kFirstCodeRow[sequence_of(f)] + code_of(f),
         code ? std::string(ledger::printer_code_name(static_cast<int>(*code))) : std::string());
  }
  common::plain_colour(ui);
}

// The new settings in force at once: the colours of the screens and help pages, and the
// printer codes of the reports.
void take_effect(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  common::guarded(ui, common::book_location::kReadHardware,
                  [&] { st.book.hardware = common::read_hardware_file(st.book.dos()); });
  ui.colour_display = common::colour_display(st.book.hardware, ui.rt.machine);
  ui.colours = common::colour_roles(ui.colour_display);
  ui.help.loaded_help_page = -1;
  st.book.printer_codes = {st.book.hardware.printer_sequence(0), st.book.hardware.printer_sequence(1)};
}

}  // namespace

void settings(UtilitiesState& st) {
  common::Ui& ui = st.ui();
  common::draw_function_heading(st.book, item_name(st.selection));
  ledger::HardwareSettings before;
  common::guarded(ui, location::kReadSettings, [&] { before = ledger::read_hardware_file(st.book.dos()).settings(); });
  common::FormLayout layout;
  layout.review_help_page = help_page::kSettingsReview;
  common::Form form(ui, layout, settings_fields(before));
  form.check = check_setting;
  form.changed = [&] { show_meanings(ui, form); };
  form.draw();
  if (form.review() != common::FormEnd::kRecord) return;
  const ledger::HardwareSettings after = settings_of(form);
  if (after == before) return;
  ledger::WriteBatch batch;
  common::guarded(ui, location::kReadSettings,
                  [&] { batch = ledger::hardware_settings_batch(st.book.dos(), st.book.drives, after); });
  common::commit(st.book, batch);
  take_effect(st);
}

}  // namespace qb::utilities
