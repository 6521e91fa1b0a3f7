#pragma once
// The end of a reconciliation: the statement balance adjusted by the outstanding items,
// set against the account's balance at the end of the open month.
#include "ledger/decimal.h"
#include "transactions/reconcile_match.h"
#include "transactions/state.h"

namespace qb::transactions {

struct ReconcileSummary {
  ledger::Decimal statement;
  Outstanding outstanding;
  ledger::Decimal account_balance;
  // The statement plus the outstanding credits and debits.
  ledger::Decimal net_balance() const { return statement + outstanding.credits + outstanding.debits; }
  ledger::Decimal difference() const { return net_balance() - account_balance; }
};

// Shows the summary and waits for F3; every other key rings the bell.
void show_reconcile_summary(TransactionsState& st, const ReconcileSummary& summary);

}  // namespace qb::transactions
