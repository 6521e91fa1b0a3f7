#pragma once
// The program loader: programs registered by file name; starting one ends the running one
// (its state is destroyed as the stack unwinds), and returning to the command level ends the
// working period.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "machine/faults.h"

namespace qb::machine {

// Control flow, not errors: deliberately not derived from std::exception, so that no error
// handler mistakes them for a failure.
struct StartProgram {
  std::string file_name;
};
struct ReturnToDos {
  int status = 0;
};

class Loader {
 public:
  using Program = std::function<void()>;
  explicit Loader(Faults& faults) : faults_(faults) {}

  void register_program(std::string file_name, Program program);
  bool registered(std::string_view file_name) const;
  // Ends the running program and starts `file_name` instead. A program file that is not on
  // the disk (not registered) is error 53 and nothing ends.
  [[noreturn]] void start(std::string_view file_name);
  // Ends the running program and the working period.
  [[noreturn]] void return_to_dos(int status = 0);
  // Runs `first` and whatever it starts, until a program returns to the command level or
  // simply ends. Returns the exit status.
  int run(std::string first);
  // The program now running ("" before and after a run).
  const std::string& running() const { return running_; }

 private:
  Faults& faults_;
  std::map<std::string, Program, std::less<>> programs_;
  std::string running_;
};

}  // namespace qb::machine
