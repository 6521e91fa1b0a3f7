#pragma once
// The entry screen's form: the transaction being entered (fields 1..24, direction, line
// amounts, the number of lines), how each field is shown, and how it is edited. Search and
// edit and reconciliation use the same form.
#include <array>
#include <string>
#include <vector>

#include "ledger/decimal.h"
#include "machine/keyboard.h"
#include "transactions/posting.h"
#include "transactions/state.h"

namespace qb::transactions {

// Field numbers: 1..8 are A..H; line k has its account in 7 + 2k and amount in 8 + 2k.
namespace field {
inline constexpr int kSource = 1, kDate = 2, kSourceAmount = 3, kDocument = 4, kName = 5, kMemo = 6, kFlag = 7,
                     kCleared = 8;
inline constexpr int line_account(int k) { return 7 + 2 * k; }
inline constexpr int line_amount(int k) { return 8 + 2 * k; }
inline constexpr bool is_line_account(int f) { return f >= 9 && f <= 24 && f % 2 == 1; }
inline constexpr bool is_line_amount(int f) { return f >= 10 && f <= 24 && f % 2 == 0; }
inline constexpr int line_of(int f) { return (f - 7) / 2; }
}  // namespace field

// The keys the entry screen's editors answer to.
namespace entry_key {
inline constexpr int kF2 = machine::scan::kF2, kF3 = machine::scan::kF3, kF7 = machine::scan::kF7,
                     kF9 = machine::scan::kF9, kUp = machine::scan::kUp, kDown = machine::scan::kDown;
// F2 and F3 leave a field unchanged and pass the key on.
inline bool leaves(int scan) { return scan == kF2 || scan == kF3; }
}  // namespace entry_key

class EntryForm {
 public:
  explicit EntryForm(TransactionsState& st, bool searching = false);

  // Fields as the form keeps them: account indices and name numbers as their text, the date
  // as YYMMDD, amounts signed ("-250"), other fields as typed.
  std::array<std::string, 25> fields;
  int direction = -1;
  int lines = 0;  // n
  bool searching;
  // A stored transaction being changed: its lines can be changed but not added or
  // removed, its document number is kept, and its old amounts are already in the balances.
  bool editing = false;
  // A transaction of a reconciliation: the cleared mark has a help page of its own.
  bool reconciling = false;
  std::vector<ledger::Pair> old_amounts;  // per account, as loaded
  ledger::Decimal last_document;
  int transaction_number = 0;  // shown after "TRANS #:"

  // Empties fields 3..24 and the line amounts; A and B keep their values.
  void clear_for_new();
  // Fills the form with a stored transaction for changing it (editing on).
  void load(const ledger::Transaction& t);
  // Loads `t` and shows it on the screen with the source balance; its date becomes the
  // run's last date.
  void show_transaction(const ledger::Transaction& t);
  void draw_screen();
  void show_field(int f);
  void show_all();
  void show_source_balance();
  void document_default();
  void show_direction();
  // Source amount plus the line amounts.
  ledger::Decimal out_of_balance() const;
  bool balanced() const { return ledger::pairs_balance(out_of_balance()); }

  // Edits field f in place; Up and Down move between fields. Returns the scan code of the
  // key that ended the editing (0 for Enter).
  int edit_field(int f);

  bool has_source() const;
  int source_index() const { return account_of(field::kSource); }
  int account_of(int f) const;  // 0 when empty
  bool empty(int f) const { return fields[static_cast<std::size_t>(f)].empty(); }
  ledger::Decimal amount_of(int f) const;
  void set_amount(int f, const ledger::Decimal& value);
  // The transaction as posting wants it.
  TransactionFields to_transaction() const;

  TransactionsState& st;

 private:
  int edit_one(int f);
  int edit_text_field(int f);
  int edit_date();
  int edit_line_amount(int k);
  // Looks the typed account up; `scan` becomes the key that accepted a shown candidate.
  bool account_handler(int f, const std::string& typed, int& scan);
  bool source_amount_handler(const std::string& typed);
  bool name_handler(const std::string& typed, int ending_key);
  void delete_last_line();
  int previous_field(int f) const;
  int next_field(int f) const;
  void show_text(int row, int col, int width, const std::string& text, int colour);
  void show_line_amount(int k);
  machine::Key offer_candidate(int f, const std::string& text);
  void clear_name_messages();
};

}  // namespace qb::transactions
