/*
 * Gathers the problems of a book check and limits how many are listed per file. Each add raises
 * the counts for total, area and file, even when the finding itself is no longer kept, so count
 * and count_in stay exact.
 */
#include "ledger/check_findings.h"

namespace qb::ledger {

std::string Finding::text() const {
  std::string where = file.empty() ? "book" : file;
  if (record > 0) where += " record " + std::to_string(record);
  return where + ": " + problem;
}

void Findings::add(CheckArea area, std::string file, long record, std::string problem) {
  ++total_;
  ++per_area_[area];
  // The counter rises before the test, so the twentieth finding is kept and the twenty-first only
  // counted.
  if (++per_file_[file] <= kListedPerFile) listed_.push_back(Finding{area, std::move(file), record, std::move(problem)});
}

void Findings::add(CheckArea area, const LedgerDamage& damage) { add(area, damage.file(), damage.record(), damage.problem()); }

std::vector<Finding> Findings::list() const {
  std::vector<Finding> out = listed_;
  for (const auto& [file, n] : per_file_)
    if (n > kListedPerFile) {
      // Counted findings keep no area, so the closing line takes that of the file's last listed
      // one. With 25 findings it reads "and 5 more".
      CheckArea area = CheckArea::kFiles;
      for (const auto& f : listed_)
        if (f.file == file) area = f.area;
      out.push_back(Finding{area, file, 0, "and " + std::to_string(n - kListedPerFile) + " more problems like these"});
    }
  return out;
}

int Findings::count_in(CheckArea area) const {
  auto it = per_area_.find(area);
  return it == per_area_.end() ? 0 : it->second;
}

}  // namespace qb::ledger
