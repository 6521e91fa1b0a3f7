/*
 * Turns a failure from one form into another: a host errno into a DOS code, a code into a short
 * text, and code, file and operation into one message. The DosError constructor gets its what()
 * text from describe, which takes the wording from dos_code_text. Both switches have a default, so
 * an unlisted number still gives a result.
 */
#include "machine/dos_error.h"

#include <cerrno>

namespace qb::machine {

// Several errno values share one DOS code, so the host's exact cause cannot be told from the
// result: ENOSPC, EDQUOT and EFBIG are all 61. An unlisted errno, 0 included, becomes 57.
int dos_code_from_errno(int err) {
  switch (err) {
    case ENOENT: return dos_code::kFileNotFound;
    case ENOTDIR: return dos_code::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dos_code::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return dos_code::kWriteProtected;
    case EIO: return dos_code::kMediaError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return dos_code::kDiskNotReady;
    case EMFILE:
    case ENFILE: return dos_code::kTooManyFiles;
    case ENAMETOOLONG: return dos_code::kBadFileName;
    case EISDIR: return dos_code::kPathFileAccess;
    case EPIPE: return dos_code::kDeviceFault;
    default: return dos_code::kDeviceIoError;
  }
}

const char* dos_code_text(int code) {
  switch (code) {
    case dos_code::kDeviceTimeout: return "device time-out";
    case dos_code::kDeviceFault: return "device fault";
    case dos_code::kOutOfPaper: return "out of paper";
    case dos_code::kFileNotFound: return "file not found";
    case dos_code::kBadFileMode: return "bad file mode";
    case dos_code::kFileAlreadyOpen: return "file already open";
    case dos_code::kDeviceIoError: return "device I/O error";
    case dos_code::kDiskFull: return "disk full";
    case dos_code::kInputPastEnd: return "input past end";
    case dos_code::kBadRecordNumber: return "bad record number";
    case dos_code::kBadFileName: return "bad file name";
    case dos_code::kTooManyFiles: return "too many files";
    case dos_code::kDeviceUnavailable: return "device unavailable";
    case dos_code::kWriteProtected: return "disk write-protected";
    case dos_code::kDiskNotReady: return "disk not ready";
    case dos_code::kMediaError: return "disk media error";
    case dos_code::kPathFileAccess: return "path/file access error";
    case dos_code::kPathNotFound: return "path not found";
    default: return "error";
  }
}

// Code 61, file "B:MASTER.JRN" and operation "write" give "write B:MASTER.JRN: disk full (61)";
// with both strings empty it is "error: disk full (61)".
std::string DosError::describe(int code, const std::string& file, const std::string& op) {
  std::string s = op.empty() ? std::string("error") : op;
  if (!file.empty()) s += " " + file;
  s += ": ";
  s += dos_code_text(code);
  // The number tells apart codes that dos_code_text can only call "error".
  s += " (" + std::to_string(code) + ")";
  return s;
}

}  // namespace qb::machine
