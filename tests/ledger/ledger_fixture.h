#pragma once
// A machine with drive A: on a fresh folder, and raw file access for writing bytes by hand
// and reading them back without the ledger's own decoders.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/temp_dir.h"

namespace qb::test {

using Raw = std::vector<std::uint8_t>;

class LedgerTest : public ::testing::Test {
 protected:
  LedgerTest() { machine.dos.map_drive('A', dir.path()); }

  void write_raw(const std::string& name, const Raw& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void write_text(const std::string& name, const std::string& text) {
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
  }
  Raw read_raw(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return Raw(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
  machine::Machine machine;
};

// Bytes of records laid end to end: each record given in full.
inline Raw concat(std::initializer_list<Raw> records) {
  Raw out;
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}
inline Raw le16(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}; }
inline Raw text_bytes(const std::string& s) { return Raw(s.begin(), s.end()); }
inline Raw pad(Raw r, std::size_t length, std::uint8_t fill = 0) {
  r.resize(length, fill);
  return r;
}

}  // namespace qb::test
