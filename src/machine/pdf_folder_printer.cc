/*
 * Turns each job's pages into one PDF, stores it under a stamped name and remembers the path. The
 * PDF is built in memory first, so a job that cannot be drawn never reaches the folder. A standard
 * exception ends in print(), which notes its reason and returns false.
 */
#include "machine/pdf_folder_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "machine/stamped_file.h"
#include "machine/write_all.h"

namespace qb::machine {

namespace {

// Writes the file and waits until it is on the disk, so that a full disk shows here.
void write_synced(const std::filesystem::path& file, std::string_view bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  // errno is saved before close() can overwrite it; an error from close() counts only when writing
  // and syncing succeeded.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) throw std::system_error(err, std::generic_category(), "cannot write " + file.string());
}

}  // namespace

bool PdfFolderPrinter::print(const PrintedJob& job) {
  try {
    const std::string pdf = pdf_.make(job);
    written_.push_back(write_stamped_file(folder_, job.name, kUnnamedPrintJob, "pdf", clock_ ? clock_() : local_time_now(),
                                          [&](const std::filesystem::path& file) { write_synced(file, pdf); }));
    return true;
  } catch (const std::exception& e) {
    note_error(e.what());
    return false;
  }
}

}  // namespace qb::machine
