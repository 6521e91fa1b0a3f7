#include "machine/printer.h"

#include <cstdio>
#include <fstream>

namespace qb::machine {

bool SpoolSink::write(std::string_view bytes) {
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool CommandSink::write(std::string_view bytes) {
  job_.append(bytes);
  return true;
}

bool CommandSink::end_job() {
  if (job_.empty()) return true;
  // The command is the user's own printer setting; it is run as given, with the job on its
  // standard input.
  FILE* pipe = popen(command_.c_str(), "w");
  if (!pipe) return false;
  bool ok = std::fwrite(job_.data(), 1, job_.size(), pipe) == job_.size();
  int status = pclose(pipe);
  job_.clear();
  return ok && status == 0;
}

Printer::Printer() = default;

std::uint8_t Printer::service(const PrinterRequest& request) {
  ++service_calls_;
  if (simulated_times_ != 0) {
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
  if (hook_) return hook_(request, next);
  return next(request);
}

bool Printer::end_job() { return !sink_ || sink_->end_job(); }

}  // namespace qb::machine
