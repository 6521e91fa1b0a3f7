/*
 * Passes report text to the output file, each write under the error handler, and supplies the
 * keyboard and bell that the report uses between lines. A write that is given up leaves by the
 * OutputAbandoned exception, so callers need not test each write.
 */
#include "statements/output_sink.h"

#include "common/errors.h"
#include "common/keys.h"
#include "common/screen.h"
#include "statements/locations.h"

namespace qb::statements {

namespace {
constexpr int kWideWidth = 132;
}

void OutputSink::send(common::Location where, std::string_view text) {
  // The case table answers Esc at the printer prompt by abandoning the write.
  if (!common::guarded(ui_, where, [&] { out_.write(text); })) throw OutputAbandoned{};
}

void OutputSink::write(std::string_view text) { send(location::kWriteReport, text); }

int OutputSink::poll_key() {
  auto key = ui_.rt.machine.keyboard.poll();
  if (!key) return 0;
  // Extended keys are reported by scan code, others by character; 0 stands for no key.
  return key->extended() ? key->scan : key->ch;
}

int OutputSink::wait_any_key() { return common::wait_any_key(ui_).ch; }

void OutputSink::ring_bell() { common::bell(ui_); }

void OutputSink::printer_setup(bool wide_print) {
  out_.set_width(kWideWidth);
  send(location::kPrinterSetup, printer_codes_[wide_print ? 0 : 1]);
}

void OutputSink::printer_reset() { send(location::kPrinterSetup, printer_codes_[1]); }

}  // namespace qb::statements
