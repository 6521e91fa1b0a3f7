/*
 * Finds the transactions that meet the criteria and passes them one by one to a MatchHandler. It
 * walks either month by month through the index files or by transaction number in blocks, and both
 * ways build a list of candidates that process() narrows down. The cheap tests on the month and
 * index entry come first, and records are fetched only for candidates still in question. Whole
 * transactions are built before the first handler call. The SearchRun holds the view and the stop
 * flag, so the caller and several searches can share them.
 */
#include "transactions/search_engine.h"

#include <algorithm>

#include "common/errors.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "ledger/balances.h"
#include "ledger/damage.h"
#include "ledger/dates.h"
#include "transactions/locations.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

using ledger::IndexEntry;
using ledger::RecordSpan;

// A search by transaction numbers reads the headers of this many transactions at a time.
constexpr int kHeaderChunk = 1024;

// A transaction still in question: entry d of month slot s.
struct Candidate {
  // Number of the transaction; `d` counts entries from 1, as the header's index_entry does.
  int t = 0;
  int s = 0;
  int d = 0;
  IndexEntry entry;
  // Offset from the entry's first slot of the first account inside the window: 0 is the source, 2
  // the second line. It stays 0 when the search has no accounts.
  int first_pair = 0;
};

// One search from start to end. It keeps references to the criteria, handler and run, which must
// therefore outlive it.
class Search {
 public:
  Search(TransactionsState& st, const SearchCriteria& c, SearchMode mode, MatchHandler& handler, SearchRun& run)
      : st_(st), c_(c), mode_(mode), handler_(handler), run_(run), view_(run.view) {}

  int go() {
    // Must come before either walk, since both use the window to pass over months and entries.
    window_ = account_window(st_, c_);
    if (is_interactive(mode_)) searching_box();
    if (c_.by_transaction_numbers()) by_numbers();
    else by_months();
    return matches_;
  }

 private:
  template <class Read>
  void read(Read&& op) {
    common::guarded(st_.ui, location::kReadTransaction, op);
  }

  void searching_box() { common::show_message_box(st_.ui, message::kSearching, 0, message::kEscToAbort); }

  // Compares the month's first and last transaction numbers with those posted to the window's
  // accounts, so a month that cannot hold a match is skipped without reading its index.
  bool month_meets_window(int s) const {
    if (!window_) return true;
    const ledger::MonthDirectory& dir = st_.journal->directory;
    return window_->meets(dir.first_transaction[static_cast<std::size_t>(s)],
                          dir.last_transaction[static_cast<std::size_t>(s)]);
  }

  const std::vector<IndexEntry>& entries_of(int s) {
    const std::vector<IndexEntry>* entries = nullptr;
    read([&] { entries = &view_.month_entries(s); });
    return *entries;
  }

  void by_months() {
    for (int s : months_to_visit(c_.first_month, c_.last_month)) {
      if (run_.stopped) return;
      if (!month_meets_window(s)) continue;
      std::vector<Candidate> candidates;
      // This reference is not used after process(), which may make the view forget. The candidates
      // carry their own copies of the entries.
      const std::vector<IndexEntry>& entries = entries_of(s);
      candidates.reserve(entries.size());
      for (int d = 1; d <= static_cast<int>(entries.size()); ++d) {
        const IndexEntry& e = entries[static_cast<std::size_t>(d - 1)];
        if (!e.empty() && may_touch_window(e)) candidates.push_back(Candidate{e.transaction, s, d, e, 0});
      }
      process(std::move(candidates), false);
      forget_done();
      between();
    }
  }

  void by_numbers() {
    // Numbers past the last transaction on file are cut off here, and the loop starts at 1 at the
    // lowest, so no header outside the file is asked for.
    const int last = std::min(c_.last_transaction, st_.journal->transaction_count);
    for (int from = std::max(c_.first_transaction, 1); from <= last && !run_.stopped; from += kHeaderChunk) {
      // For 5 to 1500 the blocks are 5-1028 and 1029-1500; the last one is cut short by `last`.
      const int to = std::min(last, from + kHeaderChunk - 1);
      read([&] { view_.fetch_headers({RecordSpan{from, to - from + 1}}); });
      std::vector<Candidate> candidates;
      for (int t = from; t <= to; ++t) {
        const ledger::TransactionHeader& h = view_.header(t);
        // The header is already in hand, so it is tested before the month index is needed, and
        // process() is told not to test it again.
        if (!header_passes(h)) continue;
        // The month slot is worked out from the date, so an unreadable date is reported as damage
        // instead of leading to some wrong month.
        if (!ledger::yymmdd_key(h.date))
          throw ledger::LedgerDamage(ledger::kMasterFile, t + 1, "the date \"" + h.date + "\" is no YYMMDD date");
        int s = ledger::month_slot(h.date, st_.company);
        if (!month_meets_window(s)) continue;
        const std::vector<IndexEntry>& entries = entries_of(s);
        int d = h.index_entry;
        // The header and the month index must point at each other. The range is checked first
        // because `d` comes from the file and is used as a subscript.
        if (d < 1 || d > static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(d - 1)].transaction != t)
          throw ledger::LedgerDamage(ledger::kMasterFile, t + 1,
                                     "index entry " + std::to_string(d) + " of " + ledger::month_index_file(s) +
                                         " does not belong to transaction " + std::to_string(t));
        const IndexEntry& e = entries[static_cast<std::size_t>(d - 1)];
        if (may_touch_window(e)) candidates.push_back(Candidate{t, s, d, e, 0});
      }
      process(std::move(candidates), true);
      forget_done();
      between();
    }
  }

  // Whether the entry's account range meets the window (always without one): the
  // entries that do not are no candidates.
  bool may_touch_window(const IndexEntry& e) const { return !window_ || e.touches(window_->low, window_->high); }

  // A month (or block of numbers) done: its records are not asked for again, and only the
  // month index files are worth keeping for the run's next search.
  void forget_done() {
    // A run of several searches keeps the month indexes, which the next search is likely to need
    // again.
    if (run_.one_search) view_.forget();
    else view_.forget_records();
  }

  bool header_passes(const ledger::TransactionHeader& h) const {
    return date_in_range(c_, h.date) && document_in_range(c_, h.document) && memo_matches(c_, h.memo);
  }

  template <class Keep>
  static void keep_if(std::vector<Candidate>& list, Keep&& keep) {
    // Keeps the order of the list, and hands out candidates that can be changed, so the account
    // test can note its first_pair.
    std::erase_if(list, [&](Candidate& c) { return !keep(c); });
  }

  static std::vector<RecordSpan> transaction_spans(const std::vector<Candidate>& list) {
    std::vector<RecordSpan> spans;
    for (const Candidate& c : list) spans.push_back(RecordSpan{c.t, 1});
    return spans;
  }
  static std::vector<RecordSpan> slot_spans(const std::vector<Candidate>& list) {
    std::vector<RecordSpan> spans;
    for (const Candidate& c : list) spans.push_back(ledger::slot_span(c.entry));
    return spans;
  }

  // The tests in their order, each reading only what it needs for the candidates left.
  void process(std::vector<Candidate> list, bool header_tested) {
    // The index gives only an account range: accounts 3 and 9 touch a window of 5 to 6 though
    // neither lies in it. The accounts themselves decide here.
    if (window_) {
      const AccountWindow w = *window_;
      read([&] { view_.fetch_slot_accounts(slot_spans(list)); });
      keep_if(list, [&](Candidate& c) {
        // Runs to `lines` inclusive because the source comes first: three lines take up four
        // slots, 0 to 3.
        for (int i = 0; i <= c.entry.lines; ++i)
          if (w.holds(view_.slot_account(c.entry.first_slot + i))) {
            c.first_pair = i;
            return true;
          }
        return false;
      });
    }
    if (c_.needs_marks()) {
      read([&] { view_.fetch_marks(transaction_spans(list)); });
      keep_if(list, [&](const Candidate& c) {
        const ledger::TransactionMarks& m = view_.marks(c.t);
        return marks_match(c_, m.name, m.flag, m.cleared);
      });
    }
    // Skipped for a search by numbers, whose headers have passed this test before the list was
    // made.
    if (c_.needs_header() && !header_tested) {
      read([&] { view_.fetch_headers(transaction_spans(list)); });
      keep_if(list, [&](const Candidate& c) { return header_passes(view_.header(c.t)); });
    }
    if (c_.amount) {
      // Criterion D concerns the source amount alone, so one slot is read for each candidate and
      // not its lines.
      std::vector<RecordSpan> sources;
      for (const Candidate& c : list) sources.push_back(RecordSpan{c.entry.first_slot, 1});
      read([&] { view_.fetch_slot_amounts(sources); });
      keep_if(list, [&](const Candidate& c) { return amount_matches(c_, view_.slot_amount(c.entry.first_slot)); });
    }
    // Saves the full reads below when the tests have left nobody.
    if (list.empty()) return;
    const std::vector<RecordSpan> transactions = transaction_spans(list);
    const std::vector<RecordSpan> slots = slot_spans(list);
    read([&] {
      view_.fetch_headers(transactions);
      view_.fetch_marks(transactions);
      view_.fetch_slot_accounts(slots);
      view_.fetch_slot_amounts(slots);
    });
    // Whole transactions first: a handler that records makes the view forget. They are
    // built into the ones of the month before, whose room is reused.
    if (found_.size() < list.size()) found_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Candidate& c = list[i];
      view_.transaction_into(c.t, c.s, c.d, c.entry, found_[i]);
    }
    for (std::size_t i = 0; i < list.size() && !run_.stopped; ++i) {
      // Counted before the handler runs, so the match at which the user ends the search is
      // included in the result.
      ++matches_;
      SearchMatch match{found_[i], window_, list[i].first_pair};
      if (handler_.handle_match(match) == MatchEnd::kEndSearch) {
        run_.stopped = true;
        return;
      }
      if (is_interactive(mode_)) {
        // The handler may have recorded changes and has used the screen, so later reads start
        // afresh and the searching box is drawn again.
        view_.forget();
        searching_box();
      }
      between();
    }
  }

  // Between transactions: Esc or F3 ends an interactive search; a report pauses on the
  // space bar and stops on Esc.
  void between() {
    // A run that does not watch keys goes on until its matches are used up or the handler ends it.
    if (run_.stopped || !run_.watch_keys) return;
    if (is_interactive(mode_)) {
      auto key = run_.keys.poll();
      if (key && ((!key->extended() && key->ch == common::kEscapeKey) ||
                  key->scan_code == st_.ui.legend.key_code(3))) {
        run_.last_key = key->extended() ? key->scan_code : key->ch;
        run_.stopped = true;
      }
      return;
    }
    // A report notes whatever key comes back in last_key, but only Esc stops it.
    auto key = run_.keys.check_pause();
    if (!key) return;
    run_.last_key = key->ch;
    if (key->ch == common::kEscapeKey) run_.stopped = true;
  }

  TransactionsState& st_;
  const SearchCriteria& c_;
  SearchMode mode_;
  MatchHandler& handler_;
  SearchRun& run_;
  ledger::JournalView& view_;
  // Empty when no account was given; every account test then passes.
  std::optional<AccountWindow> window_;
  std::vector<ledger::Transaction> found_;  // the transactions of the candidates, in their order
  int matches_ = 0;
};

}  // namespace

std::optional<AccountWindow> account_window(TransactionsState& st, const SearchCriteria& c) {
  if (!c.start_account) return std::nullopt;
  AccountWindow w;
  const int a = *c.start_account;
  const int b = c.end_account.value_or(a);
  // The accounts may be given in either order: 12 to 7 becomes 7 to 12. A start without an end
  // stands for that one account.
  w.low = std::min(a, b);
  w.high = std::max(a, b);
  std::vector<ledger::BalanceRecord> records;
  common::guarded(st.ui, location::kReadBalance,
                  [&] { records = ledger::read_balances(*st.balances, w.low, w.high); });
  bool any = false;
  for (const auto& r : records) {
    // Without this a zero would become the lowest first transaction and widen the window to the
    // start of the journal.
    if (r.first_posting == 0 && r.last_posting == 0) continue;  // nothing posted yet
    // Accounts posted in 40-90 and 15-60 give 15-90. The range may include transactions that touch
    // neither, so it only rules months out.
    w.first_transaction = any ? std::min(w.first_transaction, r.first_posting) : r.first_posting;
    w.last_transaction = any ? std::max(w.last_transaction, r.last_posting) : r.last_posting;
    any = true;
  }
  return w;
}

int run_search(TransactionsState& st, const SearchCriteria& criteria, SearchMode mode, MatchHandler& handler,
               SearchRun* run) {
  // A caller's run carries its stop flag and view from one search to the next; once stopped, a
  // further search finds nothing. Without one, a run is made here that lasts for this search
  // alone.
  std::optional<SearchRun> own;
  if (!run) run = &own.emplace(st);
  return Search(st, criteria, mode, handler, *run).go();
}

}  // namespace qb::transactions
