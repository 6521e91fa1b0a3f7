#pragma once
// Reads a book's files straight from their byte layouts, without the ledger's decoders, to
// check what the book creator wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace qb::test {

inline std::vector<std::uint8_t> file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  EXPECT_TRUE(in.good()) << p;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Lines split at CR LF; every line must end with CR LF.
inline std::vector<std::string> file_lines(const std::filesystem::path& p) {
  auto bytes = file_bytes(p);
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << p << " has a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline int int16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// A packed decimal amount in cents; fails the test when it is not a whole number of cents.
inline long long cents_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (b.at(at) == 0) return 0;
  long long digits = 0;
  for (std::size_t i = 1; i < 8; ++i) {
    int hi = b.at(at + i) >> 4, lo = b.at(at + i) & 15;
    EXPECT_LE(hi, 9);
    EXPECT_LE(lo, 9);
    digits = digits * 100 + hi * 10 + lo;
  }
  int e = (b.at(at) & 0x7F) - 64;
  int shift = e - 12;  // digits × 10^(e - 14) units = digits × 10^(e - 12) cents
  for (; shift > 0; --shift) digits *= 10;
  for (; shift < 0; ++shift) {
    EXPECT_EQ(digits % 10, 0) << "amount finer than cents";
    digits /= 10;
  }
  return (b.at(at) & 0x80) ? -digits : digits;
}

inline int int_of_line(const std::string& line) {
  std::istringstream in(line);
  int v = 0;
  in >> v;
  EXPECT_FALSE(in.fail()) << "\"" << line << "\" is no integer";
  return v;
}

}  // namespace qb::test
