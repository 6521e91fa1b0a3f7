#pragma once
// The printer: the printer service with its status bits, and the sink where printed text
// goes (a spool file in the book, or a command such as `lp`).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qb::machine {

namespace printer_status {
constexpr std::uint8_t kTimeOut = 0x01;
constexpr std::uint8_t kIoError = 0x08;
constexpr std::uint8_t kSelected = 0x10;
constexpr std::uint8_t kOutOfPaper = 0x20;
constexpr std::uint8_t kNotBusy = 0x80;
constexpr std::uint8_t kReady = kNotBusy | kSelected;
constexpr std::uint8_t kErrorBits = kTimeOut | kIoError | kOutOfPaper;
}  // namespace printer_status

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Takes text; returns false when the device failed.
  virtual bool write(std::string_view bytes) = 0;
  // Ends a print job (the LPT1: channel was closed); returns false when it failed.
  virtual bool end_job() = 0;
};

// Appends every job to a file.
class SpoolSink : public PrinterSink {
 public:
  explicit SpoolSink(std::filesystem::path file) : file_(std::move(file)) {}
  bool write(std::string_view bytes) override;
  bool end_job() override { return true; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// Collects a job and hands it to a shell command on its standard input when the job ends.
class CommandSink : public PrinterSink {
 public:
  explicit CommandSink(std::string command) : command_(std::move(command)) {}
  bool write(std::string_view bytes) override;
  bool end_job() override;

 private:
  std::string command_;
  std::string job_;
};

// The printer service: print a text, ask the status. A hook (the resident printer guard)
// may stand in front of it.
struct PrinterRequest {
  enum Function { kPrint, kStatus } function = kStatus;
  std::string_view text;
};

class Printer {
 public:
  using Service = std::function<std::uint8_t(const PrinterRequest&)>;
  using Hook = std::function<std::uint8_t(const PrinterRequest&, const Service& next)>;

  Printer();
  void set_sink(std::unique_ptr<PrinterSink> sink) { sink_ = std::move(sink); }
  PrinterSink* sink() { return sink_.get(); }
  void set_hook(Hook hook) { hook_ = std::move(hook); }
  bool hooked() const { return static_cast<bool>(hook_); }

  // Calls the service (through the hook when one is installed); returns the status bits.
  std::uint8_t request(const PrinterRequest& request);
  // Ends the current job.
  bool end_job();

  // For tests: the next `times` service calls report `status` instead of doing anything.
  void simulate_status(std::uint8_t status, int times) {
    simulated_status_ = status;
    simulated_times_ = times;
  }
  // Service calls made so far (each retry of the guard counts).
  long service_calls() const { return service_calls_; }

 private:
  std::uint8_t service(const PrinterRequest& request);
  std::unique_ptr<PrinterSink> sink_;
  Hook hook_;
  std::uint8_t simulated_status_ = 0;
  int simulated_times_ = 0;
  long service_calls_ = 0;
};

}  // namespace qb::machine
