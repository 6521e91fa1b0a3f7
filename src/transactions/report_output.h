#pragma once
// Where an activity report or a check run goes: the printer (LPT1:), a disk file, or the
// screen (SCRN:), through one output channel. Writes go through the program's error
// handler; a disk file is written under a temporary name and takes its name only when the
// report is closed, so a report that ends early (damage found, the program stopped) leaves
// no half-written file.
#include <memory>
#include <string>
#include <string_view>

#include "transactions/state.h"

namespace qb::transactions {

enum class ReportDevice { kPrinter = 0, kDisk = 1, kScreen = 2 };

class ReportChannel {
 public:
  virtual ~ReportChannel() = default;
  virtual ReportDevice device() const = 0;
  virtual void write(std::string_view text) = 0;
  // The line width becomes 132 and printer mode string n (0 or 1) is written, without a
  // line end.
  virtual void printer_mode(int n) = 0;
  // Ends the output; false when it was given up.
  virtual bool close() = 0;
};

// True when a report may be written to `name`: a file name (not a device) on a mapped
// drive that is none of the book's own files.
bool report_file_name_ok(TransactionsState& st, std::string_view name);

// Opens the channel; nullptr when the open was given up at a prompt.
std::unique_ptr<ReportChannel> open_report_channel(TransactionsState& st, ReportDevice device,
                                                   const std::string& file_name);

}  // namespace qb::transactions
