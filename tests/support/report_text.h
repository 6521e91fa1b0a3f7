#pragma once
// Reading numbers back out of a report written to a disk file.
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace qb::test {

// The two amounts of a trial balance's TOTALS line: its debit and credit totals.
inline std::vector<double> trial_balance_totals(const std::string& report) {
  std::size_t at = report.find("TOTALS");
  if (at == std::string::npos) return {};
  std::string line = report.substr(at, report.find('\r', at) - at);
  std::vector<double> numbers;
  std::string number;
  for (char c : line + " ") {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      number += c;
    } else if (c != ',' && !number.empty()) {
      numbers.push_back(std::strtod(number.c_str(), nullptr));
      number.clear();
    }
  }
  return numbers;
}

}  // namespace qb::test
