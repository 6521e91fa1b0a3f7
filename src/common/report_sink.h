#pragma once
// Where one report goes: the printer, the screen or a disk file, with the keyboard that can
// pause or stop it. Every program's reports write through this; ReportOutput
// (common/report_output.h) is the one over the machine's devices and files, tests use
// their own.
#include <string_view>

namespace qb::common {

enum class OutputKind { Printer, Screen, Disk };

// Thrown by a sink when the user gives up its output (Escape at a printer error prompt).
// The report in progress ends at once and the run stops.
struct OutputAbandoned {};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual OutputKind kind() const = 0;
  // Writes text as it is; the report writes its own line ends (CR LF) and form feeds.
  virtual void write(std::string_view text) = 0;
  // Looks at the keyboard without waiting: the key waiting (a character code), or 0.
  virtual int poll_key() = 0;
  // Waits for any key and returns it.
  virtual int wait_any_key() = 0;
  // Rings the bell on the screen.
  virtual void ring_bell() = 0;
  // The line width becomes 132 and the output gets the printer set-up for 132 columns
  // (wide_print) or for 80. The statements send it to the printer only; the transactions
  // reports start every output with it.
  virtual void printer_setup(bool wide_print) = 0;
  // The 80-column set-up again, after a printed report.
  virtual void printer_reset() = 0;
};

}  // namespace qb::common
