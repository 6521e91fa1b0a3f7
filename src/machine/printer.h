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

// Where printed text goes. A sink collects a job and hands it over whole when the job
// ends: a job is printed only when end_job() returns true. A job that failed to go stays
// collected, so that calling end_job() again sends the same job again; discard_job()
// drops a job that will not be sent.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Takes text into the job; returns false when the device failed.
  virtual bool write(std::string_view bytes) {
    job_.append(bytes);
    return true;
  }
  // Hands the job over (the LPT1: channel was closed); false when it was not accepted.
  bool end_job() {
    if (job_.empty() || deliver(job_)) {
      job_.clear();
      return true;
    }
    return false;
  }
  void discard_job() { job_.clear(); }

 protected:
  // Hands one whole job over; true when it was accepted.
  virtual bool deliver(std::string_view job) = 0;

 private:
  std::string job_;
};

// Appends every job to a file, whole or not at all.
class SpoolSink : public PrinterSink {
 public:
  explicit SpoolSink(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 protected:
  bool deliver(std::string_view job) override;

 private:
  std::filesystem::path file_;
};

// Hands each job to a shell command (the user's printer setting, such as `lp`) on its
// standard input; the job is accepted when the command reads it and exits with status 0.
// The command's own output is discarded, as it would land on the program's screen.
class CommandSink : public PrinterSink {
 public:
  explicit CommandSink(std::string command) : command_(std::move(command)) {}

 protected:
  bool deliver(std::string_view job) override;

 private:
  std::string command_;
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
  // Hands the current job over; false when the sink did not accept it (it is kept, and
  // the next end_job() sends it again).
  bool end_job();
  // Drops the current job unsent.
  void discard_job();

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
