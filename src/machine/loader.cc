/*
 * Runs programs one after another, using exceptions as the way from one to the next: start and
 * return_to_dos throw through the running program, and the loop in run catches them and picks what
 * follows. Names are upper-cased on both registering and lookup, so case does not matter.
 */
#include "machine/loader.h"

#include <cctype>

#include "machine/dos_error.h"

namespace qb::machine {
namespace {
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

void Loader::register_program(std::string file_name, Program program) {
  programs_[upper(file_name)] = std::move(program);
}

bool Loader::registered(std::string_view file_name) const {
  return programs_.find(upper(file_name)) != programs_.end();
}

void Loader::start(std::string_view file_name) {
  std::string name = upper(file_name);
  faults_.check(FileOp::Start, name);
  // Tested before the throw below, while the caller is still on the stack and can handle the
  // error.
  if (!registered(name)) throw DosError(dos_code::kFileNotFound, name, "start");
  throw StartProgram{name};
}

void Loader::return_to_dos(int status) { throw ReturnToDos{status}; }

int Loader::run(std::string first) {
  std::string next = upper(first);
  int status = 0;
  while (!next.empty()) {
    auto it = programs_.find(next);
    if (it == programs_.end()) throw DosError(dos_code::kFileNotFound, next, "start");
    running_ = next;
    // Cleared before the call, so a program that simply returns ends the loop; only StartProgram
    // fills it again.
    next.clear();
    try {
      it->second();
    } catch (StartProgram& s) {
      next = s.file_name;
    } catch (ReturnToDos& r) {
      status = r.status;
    }
  }
  running_.clear();
  return status;
}

}  // namespace qb::machine
