#pragma once
// A report's output over a machine output file (the printer, the screen or a disk file):
// writes go through the program's error handler, and giving up a failed printer at its
// prompt abandons the report.
#include <array>
#include <string>

#include "common/ui.h"
#include "machine/dos.h"
#include "statements/report_sink.h"

namespace qb::statements {

class OutputSink : public ReportSink {
 public:
  // `printer_codes`: [0] the set-up for 132 columns, [1] the one for 80.
  OutputSink(common::Ui& ui, machine::OutputFile& out, OutputKind kind, const std::array<std::string, 2>& printer_codes)
      : ui_(ui), out_(out), kind_(kind), printer_codes_(printer_codes) {}

  OutputKind kind() const override { return kind_; }
  void write(std::string_view text) override;
  int poll_key() override;
  int wait_any_key() override;
  void ring_bell() override;
  void printer_setup(bool wide_print) override;
  void printer_reset() override;

 private:
  void send(common::Location where, std::string_view text);
  common::Ui& ui_;
  machine::OutputFile& out_;
  OutputKind kind_;
  const std::array<std::string, 2>& printer_codes_;
};

}  // namespace qb::statements
