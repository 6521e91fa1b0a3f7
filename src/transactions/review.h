#pragma once
// The review of a transaction on the entry screen: the prompt in its box, a letter to
// change a field, F1 to record, F2 to cancel, F3 to end, and F9 to pass it over where the
// screen offers that. Transaction entry, the edit screen of search and edit, the
// transactions of a reconciliation and the copies of automatic transactions share it.
#include "transactions/entry_form.h"
#include "transactions/screen_parts.h"

namespace qb::transactions {

enum class ReviewEnd { kRecord, kCancel, kEnd, kSkip };

struct ReviewRules {
  // The edit screen: the letters stop at the last line (no line is added), and Esc ends
  // as F3 does.
  bool stored_transaction = false;
  int help_page = 110;
  Legend legend = Legend::kRecord;
  bool skip = false;  // F9 passes the transaction over (kSkip)
};

// Reviews until F1 on a balanced transaction (kRecord), F2 (kCancel), F3 (kEnd) or, when
// the rules offer it, F9 (kSkip). `scan`
// is a key already pressed (F2 or F3 ending the first pass, else 0). `edited` is set when
// a field was edited.
ReviewEnd review_transaction(EntryForm& form, const ReviewRules& rules, int scan, bool& edited);

}  // namespace qb::transactions
