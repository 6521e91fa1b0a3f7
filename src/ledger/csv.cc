/*
 * Reads a comma-separated file into rows that carry their line number, so that callers can point
 * to the source line. Each line is split on its own, so a quoted field cannot run over a line
 * break. Malformed quoting and read failures throw a runtime_error.
 */
#include "ledger/csv.h"

#include <fstream>
#include <sstream>

namespace qb::ledger {
namespace {

std::string trimmed(const std::string& s) {
  auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> split_line(const std::string& line, const std::string& where) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;   // inside quotes
  bool was_quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one, so this test must come before the one for
      // the closing quote.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && trimmed(field).empty()) {
      // Blanks before an opening quote are dropped. A quote after other text, as in 5", is kept as
      // an ordinary character.
      field.clear();
      quoted = was_quoted = true;
    } else if (c == ',') {
      fields.push_back(was_quoted ? field : trimmed(field));
      field.clear();
      was_quoted = false;
    } else if (was_quoted) {
      if (c != ' ' && c != '\t') throw std::runtime_error(where + ": text after a closing quote");
    } else {
      field += c;
    }
  }
  if (quoted) throw std::runtime_error(where + ": a quote is not closed");
  // The last field has no comma after it, so "a," yields two fields, the second empty. Quoted
  // fields keep their outer blanks.
  fields.push_back(was_quoted ? field : trimmed(field));
  return fields;
}

}  // namespace

std::vector<CsvRow> read_csv(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<CsvRow> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 byte order mark
    // Blank lines give no row but are still counted, so the numbers match the file.
    if (trimmed(line).empty()) continue;
    rows.push_back(CsvRow{number, split_line(line, file.string() + " line " + std::to_string(number))});
  }
  // The loop ends the same way at the end of the file and on a read error; only this test tells
  // them apart.
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return rows;
}

}  // namespace qb::ledger
