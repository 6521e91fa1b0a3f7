/*
 * Carries a report from open to close over one OutputFile, with the device calls that can fail run
 * under the error handler. A write or set-up that is given up throws OutputAbandoned, while open
 * and close report the same through their return values. Callers open first, send set-up and text,
 * then close to learn whether the report was accepted.
 */
#include "common/report_output.h"

#include "common/errors.h"
#include "common/keys.h"
#include "common/report_file_name.h"
#include "common/screen.h"
#include "machine/dos_error.h"

namespace qb::common {

namespace {
constexpr int kWideWidth = 132;
}

std::string job_name(std::string_view file_name) {
  // Only a colon in second place marks a drive. Without a dot the rest is kept whole, so
  // "C:JOURNAL" gives "JOURNAL".
  if (file_name.size() >= 2 && file_name[1] == ':') file_name.remove_prefix(2);
  return std::string(file_name.substr(0, file_name.find('.')));
}

std::string output_device(OutputKind kind, std::string_view file_name) {
  switch (kind) {
    case OutputKind::Printer: return "LPT1:";
    case OutputKind::Screen: return "SCRN:";
    case OutputKind::Disk: break;
  }
  return std::string(file_name);
}

std::unique_ptr<ReportOutput> ReportOutput::open(Ui& ui, OutputKind kind, std::string_view file_name,
                                                 const ReportLocations& where, const PrinterCodes& codes,
                                                 int form_lines) {
  machine::Dos& dos = ui.rt.machine.dos;
  const std::string device = output_device(kind, file_name);
  std::unique_ptr<machine::OutputFile> file;
  // The name check sits inside the guarded call, so a refused name reaches the error handler just
  // as a failed open does.
  bool opened = guarded(ui, where.open, [&] {
    if (kind == OutputKind::Disk && !report_file_name_ok(dos, device))
      throw machine::DosError(machine::dos_code::kBadFileName, device, "open");
    file = dos.open_output(device);
  });
  if (!opened) return nullptr;
  // The job gets its name and form length before any text is written to it.
  if (kind == OutputKind::Printer) {
    ui.rt.machine.printer.name_job(job_name(file_name));
    ui.rt.machine.printer.set_form_length(form_lines);
  }
  return std::make_unique<ReportOutput>(ui, std::move(file), kind, where, codes);
}

ReportOutput::ReportOutput(Ui& ui, std::unique_ptr<machine::OutputFile> file, OutputKind kind,
                           const ReportLocations& where, const PrinterCodes& codes)
    : ui_(ui), file_(std::move(file)), kind_(kind), where_(where), codes_(codes) {}

void ReportOutput::send(Location where, std::string_view text) {
  // The case table answers Esc at the printer prompt by abandoning the write.
  if (!guarded(ui_, where, [&] { file_->write(text); })) throw OutputAbandoned{};
}

void ReportOutput::write(std::string_view text) { send(where_.write, text); }

// An extended key gives its scan code, any other key its character code.
int ReportOutput::poll_key() {
  auto key = ui_.rt.machine.keyboard.poll();
  if (!key) return 0;
  return key->extended() ? key->scan : key->ch;
}

int ReportOutput::wait_any_key() { return common::wait_any_key(ui_).ch; }

void ReportOutput::ring_bell() { bell(ui_); }

void ReportOutput::printer_setup(bool wide_print) {
  // The width is 132 for both set-ups; only the codes differ. printer_reset sends the 80-column
  // codes and leaves this width alone.
  file_->set_width(kWideWidth);
  send(where_.printer_setup, codes_[wide_print ? 0 : 1]);
}

void ReportOutput::printer_reset() { send(where_.printer_setup, codes_[1]); }

bool ReportOutput::close() {
  if (closed_) return accepted_;
  // Set before the attempt, so a second call repeats the first result and does not close the file
  // again.
  closed_ = true;
  accepted_ = guarded(ui_, where_.close, [&] { file_->close(); });
  return accepted_;
}

}  // namespace qb::common
