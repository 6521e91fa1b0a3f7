#include "common/list_output.h"

#include <array>
#include <memory>

#include "common/errors.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/message_tables.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/dos_error.h"
#include "machine/keyboard.h"

namespace qb::common {
namespace {

namespace m = book_message;
constexpr std::array<const char*, 3> kDeviceNames = {"PRINTER", "DISK", "SCREEN"};
constexpr int kFileWidth = 14;
constexpr int kPageNumberColumn = 69;

int device_column(int d) { return 21 + 10 * d; }

void draw_devices(Ui& ui, int row, int current) {
  for (int d = 0; d < 3; ++d) {
    if (d == current) apply_colour(ui, ui.colours.highlight);
    else plain_colour(ui);
    print_at(ui, row, device_column(d), kDeviceNames[static_cast<std::size_t>(d)]);
  }
  plain_colour(ui);
}

// Stops the list when the user gives its output up (Esc at a printer prompt).
struct ListAbandoned {};

class Pages {
 public:
  Pages(Ui& ui, machine::OutputFile& out, const ListOutput& output, const ListPages& pages)
      : ui_(ui), out_(out), screen_(output.device == ListDevice::kScreen), pages_(pages) {}

  void write(std::string_view text) {
    if (!guarded(ui_, location::kWriteList, [&] { out_.write(text); })) throw ListAbandoned{};
  }
  // One line of the list; a new page first when this one is full. False when Esc stopped
  // the list.
  bool line(const std::string& text) {
    if (auto key = check_pause(ui_); key && key->ch == kEscapeKey) return false;
    if (used_ == 0 || used_ >= page_lines()) {
      if (used_ > 0 && !end_page()) return false;
      heading();
      if (text.empty()) return true;  // a page starts with a line of the list, not a gap
    }
    write(text + "\r\n");
    ++used_;
    return true;
  }
  bool end_page() {
    if (!screen_) {
      write("\f");
      return true;
    }
    return wait_any_key(ui_).ch != kEscapeKey;
  }

 private:
  int page_lines() const { return screen_ ? kScreenPageLines : kListPageLines; }
  void heading() {
    if (screen_) clear_screen(ui_);
    ++page_;
    std::string first(static_cast<std::size_t>(centre_column(pages_.title) - 1), ' ');
    first += pages_.title;
    first.resize(kPageNumberColumn - 1, ' ');
    first += "PAGE #" + number_text(page_);
    write(first + "\r\n");
    write(std::string(static_cast<std::size_t>(centre_column(pages_.company) - 1), ' ') + pages_.company + "\r\n");
    write("\r\n");
    used_ = 3;
    for (const auto& h : pages_.heading) {
      write(h + "\r\n");
      ++used_;
    }
  }
  Ui& ui_;
  machine::OutputFile& out_;
  bool screen_;
  const ListPages& pages_;
  int page_ = 0;
  int used_ = 0;
};

std::string device_file(const ListOutput& output) {
  switch (output.device) {
    case ListDevice::kPrinter: return "LPT1:";
    case ListDevice::kScreen: return "SCRN:";
    case ListDevice::kDisk: break;
  }
  return output.file;
}

}  // namespace

std::optional<ListOutput> choose_list_output(Ui& ui, int row, const std::string& default_file, int device_help,
                                             int file_help) {
  apply_colour(ui, ui.colours.label);
  print_at(ui, row, 1, "OUTPUT TO");
  int current = 0;
  const int cancel = ui.legend.key_code(2), menu = ui.legend.key_code(3);
  for (;;) {
    draw_devices(ui, row, current);
    locate(ui, row, device_column(current), true);
    ui.help.help_page = device_help;
    KeyPress key = read_key(ui);
    if (key.extended() && (key.scan_code == cancel || key.scan_code == menu)) return std::nullopt;
    if (!key.extended() && key.ch == kEnterKey) break;
    if (key.extended() && key.scan_code == machine::scan::kLeft) current = (current + 2) % 3;
    else current = (current + 1) % 3;
  }
  ListOutput output;
  output.device = static_cast<ListDevice>(current);
  if (output.device != ListDevice::kDisk) return output;
  apply_colour(ui, ui.colours.label);
  print_at(ui, row + 1, 31, "FILENAME: ");
  std::string name = default_file;
  for (;;) {
    locate(ui, row + 1, 41, true);
    ui.help.help_page = file_help;
    FieldResult r = enter_field(ui, name, kFileWidth, true);
    if (r.scan_code == cancel || r.scan_code == menu) return std::nullopt;
    name = r.text;
    if (!list_file_name_ok(ui.rt.machine.dos, name)) {
      bell(ui);
      continue;
    }
    apply_colour(ui, ui.colours.value);
    print_at(ui, row + 1, 41, name);
    helpers::clear_to_line_end(ui.rt);
    output.file = name;
    return output;
  }
}

bool list_file_name_ok(const machine::Dos& dos, std::string_view name) {
  try {
    machine::DosName parsed = dos.parse(name);
    if (parsed.is_device() || !dos.drive_mapped(parsed.drive)) return false;
    const std::size_t dot = parsed.name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : parsed.name.substr(dot + 1);
    for (const char* kept : {"ACT", "JRN", "LDG", "HLP"})
      if (extension == kept) return false;
    return true;
  } catch (const machine::DosError&) {
    return false;
  }
}

void print_list(Ui& ui, const ListOutput& output, const ListPages& pages, const std::vector<std::string>& lines,
                const std::string& printer_code) {
  const bool printer = output.device == ListDevice::kPrinter;
  show_message_box(ui, printer ? m::kPrinterOnLine : 0, m::kStopAndStart, m::kEscToAbort);
  if (wait_any_key(ui).ch == kEscapeKey) return;
  if (output.device != ListDevice::kScreen) show_message_box(ui, m::kPrintingReport, m::kStopAndStart, m::kEscToAbort);
  std::unique_ptr<machine::OutputFile> out;
  if (!guarded(ui, location::kOpenListOutput, [&] { out = ui.rt.machine.dos.open_output(device_file(output)); }))
    return;
  try {
    if (printer && !guarded(ui, location::kListPrinterSetup, [&] { out->write(printer_code); })) throw ListAbandoned{};
    Pages p(ui, *out, output, pages);
    bool finished = true;
    for (const auto& text : lines)
      if (!(finished = p.line(text))) break;
    if (finished) p.end_page();
  } catch (const ListAbandoned&) {
    // The printer was given up at its prompt: what was printed stays, the rest is dropped.
  }
  guarded(ui, location::kCloseListOutput, [&] { out->close(); });
}

}  // namespace qb::common
