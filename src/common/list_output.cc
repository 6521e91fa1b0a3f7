/*
 * Lets the user choose where a list goes, then writes it there page by page. choose_list_output
 * returns the device and file name, or nothing when the user cancels, and print_list takes that
 * result. Pages sits between the lines and the ReportOutput: it starts a page when needed, writes
 * the headings and watches for Esc. A false result from it stops the list.
 */
#include "common/list_output.h"

#include <array>

#include "common/errors.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/message_tables.h"
#include "common/report_file_name.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "machine/keyboard.h"

namespace qb::common {
namespace {

namespace m = book_message;
// The choices in their order on the screen.
constexpr std::array<const char*, 3> kDeviceNames = {"PRINTER", "DISK", "SCREEN"};
// Runs parallel to kDeviceNames: the same index picks the name drawn and the kind returned.
constexpr std::array<OutputKind, 3> kDevices = {OutputKind::Printer, OutputKind::Disk, OutputKind::Screen};
constexpr int kFileWidth = 14;
constexpr int kPageNumberColumn = 69;

// Gives columns 21, 31 and 41.
int device_column(int d) { return 21 + 10 * d; }

void draw_devices(Ui& ui, int row, int current) {
  for (int d = 0; d < 3; ++d) {
    if (d == current) apply_colour(ui, ui.colours.highlight);
    else plain_colour(ui);
    print_at(ui, row, device_column(d), kDeviceNames[static_cast<std::size_t>(d)]);
  }
  plain_colour(ui);
}

// used_ counts the lines on the current page, headings included, and 0 means that no page has been
// started. The output and the page texts are held by reference, so both must outlive this object.
class Pages {
 public:
  Pages(Ui& ui, ReportOutput& out, const ListPages& pages)
      : ui_(ui), out_(out), screen_(out.kind() == OutputKind::Screen), pages_(pages) {}

  // One line of the list; a new page first when this one is full. False when Esc stopped
  // the list.
  bool line(const std::string& text) {
    // Checked before writing, so Esc stops the list ahead of this line. Any other key is taken and
    // ignored.
    if (auto key = check_pause(ui_); key && key->ch == kEscapeKey) return false;
    if (used_ == 0 || used_ >= page_lines()) {
      if (used_ > 0 && !end_page()) return false;
      heading();
      if (text.empty()) return true;  // a page starts with a line of the list, not a gap
    }
    out_.write(text + "\r\n");
    ++used_;
    return true;
  }
  // Paper and disk output get a form feed. On the screen the page stays until a key is pressed,
  // and Esc there ends the list.
  bool end_page() {
    if (!screen_) {
      out_.write("\f");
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
    // Pads or cuts to 68 characters, so the page number starts at column 69 whatever the title's
    // length.
    first.resize(kPageNumberColumn - 1, ' ');
    first += "PAGE #" + number_text(page_);
    out_.write(first + "\r\n");
    out_.write(std::string(static_cast<std::size_t>(centre_column(pages_.company) - 1), ' ') + pages_.company + "\r\n");
    out_.write("\r\n");
    // The title, company and blank lines are three; two column heading lines would bring the count
    // to 5.
    used_ = 3;
    for (const auto& h : pages_.heading) {
      out_.write(h + "\r\n");
      ++used_;
    }
  }
  Ui& ui_;
  ReportOutput& out_;
  bool screen_;
  const ListPages& pages_;
  int page_ = 0;
  int used_ = 0;
};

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
    // Adding 2 modulo 3 steps back without going negative, so Left on PRINTER (0) goes to SCREEN
    // (2). Every other key that gets here moves right.
    if (key.extended() && key.scan_code == machine::scan::kLeft) current = (current + 2) % 3;
    else current = (current + 1) % 3;
  }
  ListOutput output;
  output.kind = kDevices[static_cast<std::size_t>(current)];
  // A printed list is named by the file name it would have on disk.
  output.file = default_file;
  if (output.kind != OutputKind::Disk) return output;
  apply_colour(ui, ui.colours.label);
  print_at(ui, row + 1, 31, "FILENAME: ");
  const ReportFileField field{row + 1, 41, kFileWidth, file_help, default_file};
  // Cancel and menu must end this field too, and either one drops the whole choice, not just the
  // name.
  FieldResult name = enter_report_file_name(ui, field, [&](int scan) { return scan == cancel || scan == menu; });
  if (name.scan_code == cancel || name.scan_code == menu) return std::nullopt;
  apply_colour(ui, ui.colours.value);
  print_at(ui, row + 1, 41, name.text);
  helpers::clear_to_line_end(ui.rt);
  output.file = name.text;
  return output;
}

void print_list(Ui& ui, const ListOutput& output, const ListPages& pages, const std::vector<std::string>& lines,
                const PrinterCodes& codes) {
  const bool printer = output.kind == OutputKind::Printer;
  show_message_box(ui, printer ? m::kPrinterOnLine : 0, m::kStopAndStart, m::kEscToAbort);
  // Esc at this point returns before the output is opened.
  if (wait_any_key(ui).ch == kEscapeKey) return;
  if (output.kind != OutputKind::Screen) show_message_box(ui, m::kPrintingReport, m::kStopAndStart, m::kEscToAbort);
  auto out = ReportOutput::open(ui, output.kind, output.file, kListLocations, codes);
  if (!out) return;
  try {
    if (printer) out->printer_setup(false);
    Pages p(ui, *out, pages);
    bool finished = true;
    for (const auto& text : lines)
      if (!(finished = p.line(text))) break;
    if (finished) p.end_page();
  } catch (const OutputAbandoned&) {
    // The printer was given up at its prompt: nothing of the list reaches it.
  }
  // Reached after a complete list, after Esc and after an abandoned printer alike.
  out->close();
}

}  // namespace qb::common
