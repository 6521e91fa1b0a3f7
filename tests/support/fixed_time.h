#pragma once
// A fixed local time for the names of files the machine stamps with the time:
// 2026-12-23 14:30:05, "...-20261223-143005".
#include <ctime>

namespace qb::test {

inline std::tm fixed_time() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 23;
  t.tm_hour = 14;
  t.tm_min = 30;
  t.tm_sec = 5;
  return t;
}

}  // namespace qb::test
