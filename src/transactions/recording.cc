#include "transactions/recording.h"

#include "common/errors.h"
#include "transactions/locations.h"

namespace qb::transactions {

int record_from_screen(TransactionsState& st, PostingMode mode, const TransactionFields& fields,
                       const LoadedTransaction* loaded, ReconcileRun* reconcile) {
  int number = 0;
  // The batch writer guards its own writes; this guards the rest: the check that the
  // journal has room, and the reads of the records the transaction changes.
  common::guarded(st.ui, location::kPosting, [&] {
    PostingBook book = st.posting_book();
    number = record_transaction(book, mode, fields, loaded, reconcile);
  });
  return number;
}

}  // namespace qb::transactions
