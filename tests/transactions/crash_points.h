#pragma once
// What the kill tests of the transactions program share: the points a run is killed at
// (every write, cut and sync of a file), a run killed at one of them, and a book's files as
// bytes.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ledger/write_batch.h"
#include "machine/faults.h"
#include "support/power_loss.h"
#include "support/system_run.h"

namespace qb::transactions::crash {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

inline std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool is_point(machine::FileOp op) {
  return op == machine::FileOp::Write || op == machine::FileOp::Truncate || op == machine::FileOp::Sync;
}

// Runs `keys` from `program` on `book` in a child process that ends with status 9 before
// its `at`-th point (counted from 1), the power cut first when `power_loss`. True when the
// child ended there.
inline bool killed_at(const fs::path& book, const std::string& keys, const char* program, std::size_t at,
                      bool power_loss) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    test::SystemRun run(book);
    test::PowerLoss loss(run.machine, book);
    std::size_t points = 0;
    run.machine.faults.set_trap([&](machine::FileOp op, std::string_view) {
      if (!is_point(op) || ++points != at) return;
      if (power_loss) loss.cut_power();
      _exit(9);
    });
    run.run(keys, program);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

// The book's files, without the log.
inline Files book_files(const fs::path& folder) {
  Files out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != ledger::kIntentFile) out[e.path().filename().string()] = bytes_of(e.path());
  return out;
}

// `files` as the only files of the folder `scratch`.
inline void write_files(const Files& files, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  for (const auto& [name, bytes] : files) std::ofstream(scratch / name, std::ios::binary) << bytes;
}

}  // namespace qb::transactions::crash
