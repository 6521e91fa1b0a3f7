#pragma once
// The transactions program's state on a book, without its screens' key scripts, for tests
// of the search engine and the reports: the error handler installed, the tables loaded and
// the working files open, as the program's start-up leaves them.
#include <memory>
#include <vector>

#include "common/errors.h"
#include "common/key_legend.h"
#include "common/message_tables.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/names.h"
#include "support/ledger_book.h"
#include "machine/machine.h"
#include "posting_fixture.h"
#include "resident/resident.h"
#include "transactions/error_cases.h"
#include "transactions/search_engine.h"
#include "transactions/state.h"
#include "transactions/working_files.h"

namespace qb::transactions::test {

class ProgramState {
 public:
  explicit ProgramState(const std::filesystem::path& book) : st(helpers::Runtime{m, r}) {
    m.dos.map_drive('A', book);
    common::Ui& ui = st.ui;
    st.errors = std::make_unique<common::ErrorFrame>(
        ui, common::kTransactionsWording, [this](common::Location where, int code) {
          return transactions_error_case(st, where, code);
        });
    ui.legend = common::transactions_key_legend();
    ui.messages = common::transactions_messages();
    st.company = ledger::load_company(m.dos, st.drives);
    st.chart = ledger::load_chart(m.dos, st.drives);
    st.names = ledger::load_names(m.dos, st.drives);
    open_working_files(st);
    st.last_date = st.default_date;
  }
  int index(int number) const {
    for (int k = 1; k <= st.chart.account_count; ++k)
      if (st.chart.account_number(k) == number) return k;
    return 0;
  }

  machine::Machine m;
  resident::Resident r{m};
  TransactionsState st;
};

// A handler that keeps the numbers of the transactions it is handed, and the first pair.
class Collect : public MatchHandler {
 public:
  MatchEnd handle_match(const SearchMatch& match) override {
    found.push_back(match.transaction.number);
    first_pairs.push_back(match.first_pair);
    return found.size() == stop_after ? MatchEnd::kEndSearch : MatchEnd::kNext;
  }
  std::vector<int> found;
  std::vector<int> first_pairs;
  std::size_t stop_after = 0;
};

// Seven transactions of a calendar year 2026 with May open: five in May, one in April, one
// dated before the year.
class SearchBook {
 public:
  SearchBook() : book(kSmallChart, 12, 26, 5) {
    OpenBook b(book.path());
    ledger::add_name(b.names, "SMITH");
    ledger::add_name(b.names, "JONES");
    auto add = [&](TransactionFields f, const char* memo, int name, char flag, char cleared) {
      f.memo = memo;
      f.name = name;
      f.flag = flag;
      f.cleared = cleared;
      b.record(f);
    };
    add(b.simple(1100, "-100", 5100, "260512", "98"), "OFFICE PAPER", 1, ' ', 'N');  // 1
    add(b.simple(1100, "-50", 6000, "260513", "100"), "RENT MAY", 2, ' ', 'Y');      // 2
    add(b.simple(1100, "80", 4000, "260514"), "SALES", 0, '@', 'N');                 // 3
    add(b.simple(1100, "-50", 5100, "260415", "1000"), "OFFICE CHAIR", 0, ' ', 'N');  // 4
    add(b.simple(1100, "-20", 6000, "251215"), "LAST YEAR", 0, ' ', 'N');            // 5
    TransactionFields general;                                                      // 6
    general.date = "260516";
    general.direction = 1;
    general.lines = {{b.index(5100), dec("30")}, {b.index(6000), dec("-30")}};
    add(general, "MOVE", 0, ' ', 'N');
    add(b.simple(2000, "-40", 5100, "260518"), "INVOICE", 0, ' ', 'N');  // 7
    b.writer->checkpoint();  // every record in its file, the log retired
  }
  qb::test::LedgerBook book;
};

}  // namespace qb::transactions::test
