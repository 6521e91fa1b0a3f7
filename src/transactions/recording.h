#pragma once
// Recording a transaction from a function of the transactions menu: entry, search and edit,
// reconciliation, automatic transactions all record through here.
#include "transactions/posting.h"
#include "transactions/state.h"

namespace qb::transactions {

// Records the transaction and returns its number. A failure — a full disk, a full journal —
// is shown as the program's error cases say ("DISK FULL", then the transactions menu by
// ContinueAtMenu), and nothing of the transaction is on file then or later; a return means
// it is on file.
int record_from_screen(TransactionsState& st, PostingMode mode, const TransactionFields& fields,
                       const LoadedTransaction* loaded = nullptr, ReconcileRun* reconcile = nullptr);

}  // namespace qb::transactions
