#pragma once
// Fault injection: makes chosen file, device or program-start operations fail with a chosen
// DOS error code, so that every error path can be exercised; fills the disk; and lets a test
// stop the run at any chosen operation (a kill or a power loss at that moment).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::machine {

// Truncate (cutting a file back) is apart from Write: it needs no free space.
enum class FileOp { Open, Read, Write, Truncate, Sync, Close, Start, Any };

const char* file_op_name(FileOp op);

class Faults {
 public:
  using Trap = std::function<void(FileOp op, std::string_view file)>;

  // The nth counted operation from now (1 = the very next) fails once with `code`.
  void fail_nth(long n, int code);
  // Every `op` on the named file fails with `code`, `times` times (-1: always). The name is
  // the DOS name without its drive ("MASTER.JRN", "LPT1", "LDGMENUP.LDG"); "*" is any file.
  void fail_on(std::string file, FileOp op, int code, int times = -1);
  // A full disk: from now on every write that would make a file longer, and every new
  // file, fails with disk full (61); writing over bytes a file holds and cutting it still
  // work, as on a real disk.
  void set_disk_full(bool full) { disk_full_ = full; }
  bool disk_full() const { return disk_full_; }
  // `trap` sees every counted operation before it is done (and before any rule).
  void set_trap(Trap trap) { trap_ = std::move(trap); }
  void clear();
  // Operations counted since the start (or the last clear).
  long count() const { return count_; }
  // Called by the file layer before each operation; throws DosError when a rule matches.
  void check(FileOp op, std::string_view file);

 private:
  struct Rule {
    long at = 0;  // operation number for an nth rule, 0 for a file rule
    std::string file;
    FileOp op = FileOp::Any;
    int code = 0;
    int remaining = -1;
  };
  std::vector<Rule> rules_;
  long count_ = 0;
  bool disk_full_ = false;
  Trap trap_;
};

}  // namespace qb::machine
