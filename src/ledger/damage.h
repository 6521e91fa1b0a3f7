#pragma once
// A ledger file whose bytes break its layout: a bad packed digit, a count past the end of
// its file, a reference to an account or record that does not exist.
#include <stdexcept>
#include <string>

namespace qb::ledger {

class LedgerDamage : public std::runtime_error {
 public:
  // `file` and `record` may be left empty and 0 by a decoder that does not know them;
  // the reader that called it adds them with at().
  LedgerDamage(std::string file, long record, std::string problem)
      : std::runtime_error(describe(file, record, problem)),
        file_(std::move(file)),
        record_(record),
        problem_(std::move(problem)) {}
  const std::string& file() const { return file_; }
  long record() const { return record_; }
  const std::string& problem() const { return problem_; }
  // The same damage located in a file and record.
  LedgerDamage at(const std::string& file, long record) const { return LedgerDamage(file, record, problem_); }

 private:
  static std::string describe(const std::string& file, long record, const std::string& problem) {
    std::string where = file.empty() ? "ledger data" : file;
    if (record > 0) where += " record " + std::to_string(record);
    return "damaged file: " + where + ": " + problem;
  }
  std::string file_;
  long record_;
  std::string problem_;
};

// Runs a decoder of one record, giving any damage it finds the file and record number.
template <class Decode>
auto decode_at(const std::string& file, long record, Decode&& decode) -> decltype(decode()) {
  try {
    return decode();
  } catch (const LedgerDamage& damage) {
    if (!damage.file().empty()) throw;
    throw damage.at(file, record);
  }
}

}  // namespace qb::ledger
