#pragma once
// The printer: the printer service with its status bits, and the sink where printed jobs
// go (PDF files in the book, a command such as `lp`, or memory in the tests; the first two
// are machine/pdf_folder_printer.h and machine/command_printer.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/printed_pages.h"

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
  bool end_job();
  void discard_job();
  // What the current job is ("BALSHEET"), for the names of the files made of it.
  void name_job(std::string name) { name_ = std::move(name); }
  // The length of the forms the current job is printed on, in lines (checks are shorter
  // than plain paper); the next job is on plain paper again. A length below 1 is plain paper.
  void set_form_length(int lines) { form_lines_ = lines > 0 ? lines : kPageLines; }
  // The printer's control sequences, as the job is read (machine/printed_pages.h).
  void set_control_sequences(ControlSequences sequences) { sequences_ = std::move(sequences); }
  // The first reason a job was not accepted, for the user once the run is over; empty
  // when every job went.
  const std::string& error() const { return error_; }

 protected:
  // Hands one whole job over; true when it was accepted.
  virtual bool deliver(std::string_view job) = 0;
  // The job read as the printer reads it, into pages.
  PrintedJob pages_of(std::string_view job) const;
  // Keeps the first reason for a failed job.
  void note_error(const std::string& reason) {
    if (error_.empty()) error_ = reason;
  }

 private:
  std::string job_;
  std::string name_;
  int form_lines_ = kPageLines;
  ControlSequences sequences_;
  std::string error_;
};

// A sink that takes the job as pages. A job with nothing printed on it (set-up codes alone)
// is accepted without printing anything.
class PagePrinter : public PrinterSink {
 protected:
  bool deliver(std::string_view job) final;
  // Prints the pages of a job; true when they were accepted.
  virtual bool print(const PrintedJob& job) = 0;
};

// Keeps every job it accepts in memory, as pages and as the bytes that came: the printer
// of the tests.
class MemoryPrinter : public PrinterSink {
 public:
  const std::vector<PrintedJob>& jobs() const { return jobs_; }
  const std::vector<std::string>& streams() const { return streams_; }
  // The next `jobs` jobs are refused, as by a printer that is not ready.
  void refuse(int jobs) { refusals_ = jobs; }

 protected:
  bool deliver(std::string_view job) override;

 private:
  std::vector<PrintedJob> jobs_;
  std::vector<std::string> streams_;
  int refusals_ = 0;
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
  // Where the printer learns its control sequences, asked as each job ends (the hardware
  // configuration may change during a run). Without one it knows none.
  void set_control_sequences(std::function<ControlSequences()> source) { sequences_ = std::move(source); }
  // Names the current job (PrinterSink::name_job).
  void name_job(std::string name) {
    if (sink_) sink_->name_job(std::move(name));
  }
  // Sets the form the current job is printed on (PrinterSink::set_form_length).
  void set_form_length(int lines) {
    if (sink_) sink_->set_form_length(lines);
  }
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
  std::function<ControlSequences()> sequences_;
  Hook hook_;
  std::uint8_t simulated_status_ = 0;
  int simulated_times_ = 0;
  long service_calls_ = 0;
};

}  // namespace qb::machine
