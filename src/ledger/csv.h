#pragma once
// Comma-separated input for a new book: fields may be quoted with double quotes ("" is a
// quote inside); blank lines are passed over; fields are trimmed of surrounding blanks.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qb::ledger {

struct CsvRow {
  int line = 0;  // counted from 1
  std::vector<std::string> fields;
};

// std::runtime_error naming the file (and line) when it cannot be read or a quote is open.
std::vector<CsvRow> read_csv(const std::filesystem::path& file);

}  // namespace qb::ledger
