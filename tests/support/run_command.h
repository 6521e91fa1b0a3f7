#pragma once
// Runs a shell command for a test and returns what it wrote on its standard output.
#include <cstdio>
#include <string>

namespace qb::test {

inline std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// Whether a program of that name is on the PATH.
inline bool installed(const std::string& program) { return !run_command("command -v " + program + " 2>/dev/null").empty(); }

}  // namespace qb::test
