#pragma once
// Runs the quillbook command in-process and keeps what it said.
#include <sstream>
#include <string>
#include <vector>

#include "app/command.h"

namespace qb::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome command(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = app::quillbook_command(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace qb::test
