#pragma once
// The error every failing file, device or program-start operation raises: a DOS error code
// and what failed.
#include <stdexcept>
#include <string>

namespace qb::machine {

namespace dos_code {
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kWriteProtected = 70;
constexpr int kDiskNotReady = 71;
constexpr int kMediaError = 72;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;

// The codes a printer fails with: time-out, device fault, out of paper, unavailable.
constexpr bool printer_failure(int code) {
  return code == kDeviceTimeout || code == kDeviceFault || code == kOutOfPaper || code == kDeviceUnavailable;
}
}  // namespace dos_code

class DosError : public std::runtime_error {
 public:
  DosError(int code, std::string file, std::string operation)
      : std::runtime_error(describe(code, file, operation)),
        code_(code),
        file_(std::move(file)),
        operation_(std::move(operation)) {}
  int code() const { return code_; }
  const std::string& file() const { return file_; }
  const std::string& operation() const { return operation_; }

  static std::string describe(int code, const std::string& file, const std::string& op);

 private:
  int code_;
  std::string file_;
  std::string operation_;
};

// The one place where a host errno becomes a DOS error code.
int dos_code_from_errno(int err);
// A short English text for a code ("disk full").
const char* dos_code_text(int code);

}  // namespace qb::machine
