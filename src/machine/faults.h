#pragma once
// Fault injection: makes chosen file, device or program-start operations fail with a chosen
// DOS error code, so that every error path can be exercised.
#include <string>
#include <string_view>
#include <vector>

namespace qb::machine {

enum class FileOp { Open, Read, Write, Close, Start, Any };

const char* file_op_name(FileOp op);

class Faults {
 public:
  // The nth counted operation from now (1 = the very next) fails once with `code`.
  void fail_nth(long n, int code);
  // Every `op` on the named file fails with `code`, `times` times (-1: always). The name is
  // the DOS name without its drive ("MASTER.JRN", "LPT1", "LDGMENUP.LDG"); "*" is any file.
  void fail_on(std::string file, FileOp op, int code, int times = -1);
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
};

}  // namespace qb::machine
