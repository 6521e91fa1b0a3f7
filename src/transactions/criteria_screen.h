#pragma once
// The search criteria A..K on a function screen (search and edit, the report screen): the
// transaction count on row 3, a criterion a row from row 4, and the editing of each with
// the entry screen's rules in search mode (any account, no name added, a comparison before
// the amount, an empty date allowed).
#include <string>

#include "transactions/search_criteria.h"
#include "transactions/state.h"

namespace qb::transactions {

class CriteriaScreen {
 public:
  CriteriaScreen(TransactionsState& st, SearchCriteria& criteria) : st_(st), c_(criteria) {}

  // Rows 3..14: the count, the letters and labels, and the values of the criteria given.
  void draw();
  // Shows the value of criterion 'A'..'K' at column 21 of its row.
  void show(char letter);
  // Edits criterion 'A'..'K' and shows it. F2 or F3 in its field leave it as it was.
  void edit(char letter);
  // The first date of criterion C was entered last (the report heading bears it then).
  bool date_entered_last = false;

 private:
  int row_of(char letter) const { return 4 + (letter - 'A'); }
  void edit_account(char letter);
  void edit_date_range();
  void edit_amount();
  void edit_documents();
  void edit_name();
  void edit_text(char letter);
  void edit_range(char letter, int low, int high);
  // The field at (row, column) of `width`, edited from `text`, with the help page set.
  struct Typed {
    std::string text;
    int scan = 0;
    bool left = false;  // F2 or F3: leave the criterion as it was
  };
  Typed type(int row, int column, int width, const std::string& text, bool upcase);
  void put(int row, int column, const std::string& text, int colour);

  TransactionsState& st_;
  SearchCriteria& c_;
  std::string amount_typed_;  // D as typed last
};

// The help page of criterion 'A'..'K' (121 to 126).
int criterion_help_page(char letter);

}  // namespace qb::transactions
