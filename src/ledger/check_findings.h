#pragma once
// What the book check finds: one readable problem each, with the file and record it lies
// in and the part of the book it belongs to, so that the repair can tell whether the
// journal can rebuild what is wrong.
#include <map>
#include <string>
#include <vector>

#include "ledger/damage.h"

namespace qb::ledger {

enum class CheckArea {
  kFiles,             // a file of the book is missing
  kChangeLog,         // POSTING.JRN holds a change an interrupted run left that cannot be finished
  kConfiguration,     // HARDWARE.LDG, PROG.LDG, PROG1.LDG
  kCompany,           // COMPINF.ACT, DATA.ACT
  kChart,             // ACNAME.ACT, ACSORT.ACT
  kNames,             // NAMES1.ACT, NAMES2.ACT, NAMSORT.ACT
  kFormats,           // the report format files
  kBalanceFiles,      // the balance files' records themselves
  kOpeningBalances,   // the beginning balances do not add up over the chart
  kJournal,           // the journal files and the month directory
  kRunningBalances,   // CACBAL.ACT's running balances or bounds disagree with the journal
};

struct Finding {
  CheckArea area = CheckArea::kFiles;
  std::string file;  // "MASTER.JRN"; empty for the book as a whole
  long record = 0;   // 0 = the file as a whole
  std::string problem;
  // "MASTER.JRN record 12: ..."
  std::string text() const;
};

class Findings {
 public:
  // At most this many findings of one file are listed; the rest are counted.
  static constexpr int kListedPerFile = 20;

  void add(CheckArea area, std::string file, long record, std::string problem);
  void add(CheckArea area, const LedgerDamage& damage);
  // The findings, with a closing line for each file whose further findings were counted.
  std::vector<Finding> list() const;
  int count() const { return total_; }
  int count_in(CheckArea area) const;

 private:
  std::vector<Finding> listed_;
  std::map<std::string, int> per_file_;
  std::map<CheckArea, int> per_area_;
  int total_ = 0;
};

}  // namespace qb::ledger
