/*
 * Keeps a running count of operations and a list of rules, and throws from check when a rule
 * matches the operation about to be done. Rules are tried in the order they were added, and the
 * first live match decides the error.
 */
#include "machine/faults.h"

#include "machine/dos_error.h"

namespace qb::machine {

const char* file_op_name(FileOp op) {
  switch (op) {
    case FileOp::Open: return "open";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Truncate: return "truncate";
    case FileOp::Sync: return "sync";
    case FileOp::Close: return "close";
    case FileOp::Start: return "start";
    case FileOp::Any: return "access";
  }
  return "access";
}

// Stored as an absolute number: with 5 operations counted, n = 1 waits for number 6.
void Faults::fail_nth(long n, int code) { rules_.push_back(Rule{count_ + n, "", FileOp::Any, code, 1}); }

void Faults::fail_on(std::string file, FileOp op, int code, int times) {
  rules_.push_back(Rule{0, std::move(file), op, code, times});
}

void Faults::clear() {
  rules_.clear();
  count_ = 0;
  disk_full_ = false;
  trap_ = nullptr;
}

void Faults::check(FileOp op, std::string_view file) {
  ++count_;
  if (trap_) trap_(op, file);
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    bool match = it->at != 0 ? it->at == count_
                             : (it->file == "*" || it->file == file) &&
                                   (it->op == FileOp::Any || it->op == op);
    if (!match || it->remaining == 0) continue;
    int code = it->code;
    // A negative remaining is not counted down, so that rule stays. Erasing inside the loop is
    // sound because the throw ends it at once.
    if (it->remaining > 0 && --it->remaining == 0) rules_.erase(it);
    throw DosError(code, std::string(file), file_op_name(op));
  }
}

}  // namespace qb::machine
