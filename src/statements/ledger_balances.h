#pragma once
// The balances of the statements as the ledger's balance files hold them: balance_amount
// reads record `account` of its source's file once, slot_amount serves the other slots of
// that record from memory. Amounts become doubles as they are read.
#include <array>

#include "common/ui.h"
#include "statements/balance_source.h"
#include "statements/program_state.h"

namespace qb::statements {

class LedgerBalances : public BalanceSource {
 public:
  // Reads go through the program's error handler (ui.errors). The files are looked up at
  // each read, so a reopened file is used at once.
  LedgerBalances(common::Ui& ui, BalanceFiles& files) : ui_(ui), files_(files) {}
  double balance_amount(int source, int account, int slot) override;
  double slot_amount(int source, int slot) override;

 private:
  using Amounts = std::array<double, 13>;
  Amounts read_record(int source, int account);
  common::Ui& ui_;
  BalanceFiles& files_;
  std::array<Amounts, 4> last_{};  // the record last read, by source 1..3
};

}  // namespace qb::statements
