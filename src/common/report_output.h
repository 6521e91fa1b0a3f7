#pragma once
// A report's output over the machine's devices and files, for every program: the printer
// (LPT1:), the screen (SCRN:) or a disk file the user named. Every write goes through the
// program's error handler under the program's own locations; giving up a failed printer
// at its prompt abandons the report (OutputAbandoned). The printer gets the whole report
// as one job when the output is closed, named after the report's file name and printed on
// the forms the report asks for (plain paper, or for instance 42-line check forms), and a
// retry at the printer prompt hands the whole job over again.
//
//   auto out = common::ReportOutput::open(ui, common::OutputKind::Disk, "JOURNAL.RPT",
//                                         kReportLocations, printer_codes);
//   if (!out) return;                       // the open was given up at a prompt
//   out->printer_setup(true);               // 132 columns
//   out->write("...\r\n");
//   bool printed = out->close();            // false: given up at the printer prompt
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "common/location.h"
#include "common/report_sink.h"
#include "common/ui.h"
#include "machine/dos.h"
#include "machine/printed_pages.h"

namespace qb::common {

// The printer set-up strings: [0] for 132 columns, [1] for 80.
using PrinterCodes = std::array<std::string, 2>;

// The device name of an output: "LPT1:", "SCRN:", or the disk file's name.
std::string output_device(OutputKind kind, std::string_view file_name);
// What a printed report is called in the names of the files made of it: the report's file
// name without drive and extension ("A:BALSHEET.RPT" is "BALSHEET").
std::string job_name(std::string_view file_name);

class ReportOutput final : public ReportSink {
 public:
  // Opens the output under the error handler (`where.open`); a disk file is written under
  // a temporary name until close(). Returns nullptr when the open was given up at a
  // prompt. A disk name that report_file_name_ok (common/report_file_name.h) refuses
  // fails as a bad file name (64), so nothing can be written over a file of the book.
  // `form_lines` is the length of the printer's forms for this report; the screen and a
  // disk file do not know forms.
  // REQUIRES: the program's error frame is installed; `codes` outlives the output.
  static std::unique_ptr<ReportOutput> open(Ui& ui, OutputKind kind, std::string_view file_name,
                                            const ReportLocations& where, const PrinterCodes& codes,
                                            int form_lines = machine::kPageLines);

  OutputKind kind() const override { return kind_; }
  // Throws OutputAbandoned when the user gives the output up at a printer prompt.
  void write(std::string_view text) override;
  int poll_key() override;
  int wait_any_key() override;
  void ring_bell() override;
  void printer_setup(bool wide_print) override;
  void printer_reset() override;

  // Ends the output: the disk file takes its name, the printer takes the job. True when
  // the output accepted the report; false when the user gave it up at a prompt, and then
  // nothing of it reached the printer or the file's name. Idempotent.
  bool close();

  ReportOutput(Ui& ui, std::unique_ptr<machine::OutputFile> file, OutputKind kind, const ReportLocations& where,
               const PrinterCodes& codes);

 private:
  void send(Location where, std::string_view text);
  Ui& ui_;
  std::unique_ptr<machine::OutputFile> file_;
  OutputKind kind_;
  ReportLocations where_;
  const PrinterCodes& codes_;
  bool closed_ = false;
  bool accepted_ = false;
};

}  // namespace qb::common
