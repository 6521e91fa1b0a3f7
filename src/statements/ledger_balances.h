#pragma once
// The balances of the statements as the ledger's balance files hold them. Each file is read
// whole once, at the first amount asked of it, and each record is decoded once, its slots
// becoming doubles as it is; balance_amount serves a record from memory, slot_amount the
// other slots of the record last asked for.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/ui.h"
#include "ledger/balances.h"
#include "statements/balance_source.h"
#include "statements/program_state.h"

namespace qb::statements {

class LedgerBalances : public BalanceSource {
 public:
  // Reads go through the program's error handler (ui.errors). The files are looked up at
  // each read, so a reopened file is read anew at once.
  LedgerBalances(common::Ui& ui, BalanceFiles& files) : ui_(ui), files_(files) {}
  double balance_amount(int source, int account, int slot) override;
  double slot_amount(int source, int slot) override;

 private:
  using Amounts = std::array<double, 13>;
  // One balance file as read: its records, and the amounts of those asked for.
  struct Held {
    std::unique_ptr<ledger::HeldBalances> file;
    std::vector<std::optional<Amounts>> amounts;
  };
  const Amounts& read_record(int source, int account);
  const Amounts& amounts(int source, machine::RecordFile& file, int account);
  common::Ui& ui_;
  BalanceFiles& files_;
  std::array<Held, 4> held_;       // by source 1..3
  std::array<Amounts, 4> last_{};  // the record last read, by source 1..3
  Amounts scratch_{};
};

}  // namespace qb::statements
