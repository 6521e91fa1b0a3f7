#pragma once
// The review of a transaction on the entry screen: the prompt in its box, a letter to
// change a field, F1 to record, F2 to cancel, F3 to end. Transaction entry and the edit
// screen of search and edit share it.
#include "transactions/entry_form.h"

namespace qb::transactions {

enum class ReviewEnd { kRecord, kCancel, kEnd };

struct ReviewRules {
  // The edit screen: the letters stop at the last line (no line is added), and Esc ends
  // as F3 does.
  bool stored_transaction = false;
  int help_page = 110;
};

// Reviews until F1 on a balanced transaction (kRecord), F2 (kCancel) or F3 (kEnd). `scan`
// is a key already pressed (F2 or F3 ending the first pass, else 0). `edited` is set when
// a field was edited.
ReviewEnd review_transaction(EntryForm& form, const ReviewRules& rules, int scan, bool& edited);

}  // namespace qb::transactions
