/*
 * Sends report text to an output opened through the DOS layer: printer, screen or disk file.
 * open_report_channel turns the device into a name, opens it and returns a FileChannel that owns
 * the output, which the caller writes to and finally closes. Opening, writing and closing each run
 * inside common::guarded under their own location.
 */
#include "transactions/report_output.h"

#include <filesystem>

#include "common/errors.h"
#include "machine/dos_error.h"
#include "transactions/locations.h"

namespace qb::transactions {
namespace {

constexpr int kWideWidth = 132;

// The book's own file families, which no report may be written over.
bool is_book_file(const std::string& name) {
  // Only the text after the last dot counts: BOOK.LDG is a book file, JOURNAL.RPT is not, nor is a
  // name without a dot.
  auto dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return ext == "ACT" || ext == "JRN" || ext == "LDG" || ext == "HLP";
}

class FileChannel : public ReportChannel {
 public:
  FileChannel(TransactionsState& st, ReportDevice device, std::unique_ptr<machine::OutputFile> out)
      : st_(st), device_(device), out_(std::move(out)) {}
  ReportDevice device() const override { return device_; }
  void write(std::string_view text) override {
    common::guarded(st_.ui, location::kPrintLine, [&] { out_->write(text); });
  }
  void printer_mode(int n) override {
    out_->set_width(kWideWidth);
    common::guarded(st_.ui, location::kPrinterSetup,
                    [&] { out_->write(st_.printer_mode[static_cast<std::size_t>(n)]); });
  }
  bool close() override {
    return common::guarded(st_.ui, location::kCloseReport, [&] { out_->close(); });
  }

 private:
  TransactionsState& st_;
  ReportDevice device_;
  std::unique_ptr<machine::OutputFile> out_;
};

}  // namespace

bool report_file_name_ok(TransactionsState& st, std::string_view name) {
  try {
    machine::DosName parsed = st.dos().parse(name);
    if (parsed.is_device() || !st.dos().drive_mapped(parsed.drive) || is_book_file(parsed.name)) return false;
    // The error_code form does not throw filesystem_error, which the DosError handler below would
    // let through.
    std::error_code ec;
    auto status = std::filesystem::status(st.dos().host_path(parsed), ec);
    // A directory of that name is refused; an ordinary file already there is not.
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
  } catch (const machine::DosError&) {
    return false;
  }
}

std::unique_ptr<ReportChannel> open_report_channel(TransactionsState& st, ReportDevice device,
                                                   const std::string& file_name) {
  std::string name = device == ReportDevice::kPrinter ? "LPT1:" : device == ReportDevice::kScreen ? "SCRN:" : file_name;
  std::unique_ptr<machine::OutputFile> out;
  bool opened = common::guarded(st.ui, location::kOpenReport, [&] {
    // Tested inside the guarded call, so a refused name raises a DosError there just as a failed
    // open would.
    if (device == ReportDevice::kDisk && !report_file_name_ok(st, name))
      throw machine::DosError(machine::dos_code::kBadFileName, name, "open");
    out = st.dos().open_output(name);
  });
  if (!opened) return nullptr;
  return std::make_unique<FileChannel>(st, device, std::move(out));
}

}  // namespace qb::transactions
