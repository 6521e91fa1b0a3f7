/*
 * Collects printed text in a sink and hands it over as one job, while Printer answers service
 * requests with status bits. Printer::end_job() passes the job to the sink, whose deliver()
 * decides whether it is accepted.
 */
#include "machine/printer.h"

namespace qb::machine {

bool PrinterSink::end_job() {
  // An empty job succeeds without deliver(). After a refusal the text, name and form length all
  // stay for the next try.
  if (job_.empty() || deliver(job_)) {
    discard_job();
    return true;
  }
  return false;
}

void PrinterSink::discard_job() {
  job_.clear();
  name_.clear();
  form_lines_ = kPageLines;
}

PrintedJob PrinterSink::pages_of(std::string_view job) const {
  PrintedJob printed = read_print_stream(job, sequences_, form_lines_);
  printed.name = name_;
  return printed;
}

bool PagePrinter::deliver(std::string_view job) {
  PrintedJob printed = pages_of(job);
  return printed.pages.empty() || print(printed);
}

bool MemoryPrinter::deliver(std::string_view job) {
  if (refusals_ > 0) {
    --refusals_;
    note_error("the printer refused the job");
    return false;
  }
  jobs_.push_back(pages_of(job));
  streams_.emplace_back(job);
  return true;
}

Printer::Printer() = default;

std::uint8_t Printer::service(const PrinterRequest& request) {
  ++service_calls_;
  if (simulated_times_ != 0) {
    // A negative count never runs down, so the simulated status then stays until it is set again.
    if (simulated_times_ > 0) --simulated_times_;
    return simulated_status_;
  }
  if (request.function == PrinterRequest::kPrint) {
    if (!sink_ || !sink_->write(request.text)) return printer_status::kIoError | printer_status::kSelected;
  }
  return printer_status::kReady;
}

std::uint8_t Printer::request(const PrinterRequest& request) {
  Service next = [this](const PrinterRequest& r) { return service(r); };
  // The hook decides whether and how often next runs; each run counts as a service call.
  if (hook_) return hook_(request, next);
  return next(request);
}

bool Printer::end_job() {
  if (!sink_) return true;
  // Set before the job ends, because pages_of() reads the sequences during delivery.
  sink_->set_control_sequences(sequences_ ? sequences_() : ControlSequences{});
  return sink_->end_job();
}

void Printer::discard_job() {
  if (sink_) sink_->discard_job();
}

}  // namespace qb::machine
