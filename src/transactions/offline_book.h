#pragma once
// A book opened for posting without the program's screens: the company, chart and names
// loaded, the journal files and CACBAL.ACT open, and a batch writer that writes at once
// (a failure is not retried but passed on). Used to fill the demo book and to measure
// posting.
#include <filesystem>
#include <memory>

#include "machine/machine.h"
#include "transactions/posting.h"

namespace qb::transactions {

// Whether the writes wait for the disk. A book built in a staging folder is synced as a
// whole before it takes its name, so its postings need not wait one by one.
enum class Syncing { kOn, kOff };

class OfflineBook {
 public:
  // Maps drive A: (and the drives HARDWARE.LDG names) to the folder and opens the book,
  // finishing a change an interrupted run left behind. DosError and LedgerDamage pass on.
  explicit OfflineBook(const std::filesystem::path& folder, Syncing syncing = Syncing::kOn);
  // Without close() what was recorded is still safe in the log, and the next opening
  // finishes it.
  ~OfflineBook();
  OfflineBook(const OfflineBook&) = delete;
  OfflineBook& operator=(const OfflineBook&) = delete;

  // Makes everything recorded durable and retires the log (a checkpoint).
  void close();

  PostingBook& posting() { return *posting_; }
  ledger::Journal& journal() { return *journal_; }
  const ledger::Chart& chart() const { return chart_; }
  const ledger::Company& company() const { return company_; }
  const ledger::Names& names() const { return names_; }
  machine::RecordFile& balances() { return *balances_; }
  // The waits for the disk since the book was opened.
  long sync_waits() const { return machine_.sync.waits(); }
  // The index of an account number; std::runtime_error when the chart has none.
  int account_index(int number) const;

 private:
  machine::Machine machine_;
  ledger::Drives drives_;
  ledger::Company company_;
  ledger::Chart chart_;
  ledger::Names names_;
  std::unique_ptr<ledger::BatchWriter> writer_;
  std::unique_ptr<ledger::Journal> journal_;
  std::unique_ptr<machine::RecordFile> balances_;
  std::unique_ptr<PostingBook> posting_;
};

}  // namespace qb::transactions
