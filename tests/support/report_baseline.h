#pragma once
// Reports compared as text with baselines kept as data files. A baseline file starts with
// comment lines ("# ..."), the lines "keys: ...", "file: ..." (and any other "name: value"
// line a test reads), then a line "----" and the expected text. In the expected text a line
// end (CR LF) is shown as "|" at the end of the line, so that trailing blanks can be seen,
// and any other control character as <hex>, e.g. <0C> for a form feed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace qb::test {

inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// CR LF as "|" and a line end, other control characters as <hex>.
inline std::string shown(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "|\n";
      ++i;
    } else if (c < 32) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Baseline {
  std::map<std::string, std::string> fields;  // "keys", "file", ...
  std::string expected;
  bool found = false;
  const std::string& field(const std::string& name) const {
    static const std::string none;
    auto it = fields.find(name);
    return it == fields.end() ? none : it->second;
  }
};

inline Baseline read_baseline(const std::filesystem::path& path) {
  std::ifstream in(path);
  Baseline b;
  b.found = in.good();
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) continue;
    if (line == "----") break;
    auto colon = line.find(": ");
    if (colon != std::string::npos) b.fields[line.substr(0, colon)] = line.substr(colon + 2);
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  b.expected = rest.str();
  return b;
}

}  // namespace qb::test
