/*
 * Prints check forms, first test checks on request and then those for the payments the search
 * finds. print_checks repeats the test question until the answer is no or the user leaves, then
 * hands a CheckAction to run_search; that handler passes over transactions that get no check and
 * fills a CheckData from the others. Test and real checks go through the same check_form, so a
 * test shows the layout of the real ones. check_form only builds text, and its callers write it to
 * the report sink.
 */
#include "transactions/check_print.h"

#include "common/errors.h"
#include "common/format_amount.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "ledger/account_classes.h"
#include "transactions/entry_rules.h"
#include "transactions/locations.h"
#include "transactions/report_lines.h"
#include "transactions/search_criteria.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

using ledger::Decimal;

constexpr const char* kCheckAmountPattern = "**$#####,.##";
constexpr int kTestCheckHelpPage = 137;

// The whole currency units and the hundredths of an amount, as digits.
std::pair<std::string, std::string> dollars_and_cents(const Decimal& amount) {
  // abs drops the sign and the two fixed decimals provide the point to split at: -4663.35 gives
  // "4663" and "35".
  std::string fixed = amount.abs().to_fixed(2);
  auto point = fixed.find('.');
  return {fixed.substr(0, point), fixed.substr(point + 1)};
}

// Payments from a cash or bank account get a check: a source amount of zero or less from
// an account numbered 1000 to 1199.
bool gets_a_check(const TransactionsState& st, const ledger::Transaction& t) {
  // The first pair is the source, so the transaction must have at least one pair.
  const ledger::Pair& source = t.pairs.front();
  int number = st.chart.account_number(source.account);
  return (source.amount.is_negative() || source.amount.is_zero()) && ledger::is_cash_account(number);
}

class CheckAction : public MatchHandler {
 public:
  CheckAction(TransactionsState& st, common::ReportSink& out) : st_(st), out_(out) {}
  MatchEnd handle_match(const SearchMatch& m) override {
    const ledger::Transaction& t = m.transaction;
    if (!gets_a_check(st_, t)) return MatchEnd::kNext;
    CheckData check;
    check.number = t.header.document;
    check.date = t.header.date;
    // The source amount is zero or negative here; the check shows its size.
    check.amount = t.pairs.front().amount.abs();
    int name = t.marks.name;
    // Name 0 or a number beyond the list leaves the payee blank.
    if (name > 0 && name <= st_.names.name_count) check.payee = st_.names.name_text[static_cast<std::size_t>(name)];
    common::guarded(st_.ui, location::kReadAddress,
                    [&] { check.address = ledger::read_address(st_.dos(), st_.drives, st_.names, name); });
    check.memo = t.header.memo;
    out_.write(check_form(check, st_.company.european_dates));
    return MatchEnd::kNext;
  }

 private:
  TransactionsState& st_;
  common::ReportSink& out_;
};

enum class TestCheckAnswer { kYes, kNo, kMenu };

TestCheckAnswer ask_for_test_check(TransactionsState& st) {
  common::Ui& ui = st.ui;
  common::clear_screen(ui);
  common::apply_colour(ui, ui.colours.highlight);
  common::print_at(ui, 10, 1, std::string(79, '*'));
  common::print_at(ui, 14, 1, std::string(79, '*'));
  draw_legend(st, Legend::kMenu);
  common::apply_colour(ui, ui.colours.label);
  common::print_at(ui, 12, 20, "DO YOU WANT A TEST CHECK (Y/N)? ");
  for (;;) {
    common::locate(ui, 12, 52, true);
    ui.help.help_page = kTestCheckHelpPage;
    common::KeyPress key = common::read_key(ui);
    if (key.extended() && key.scan_code == ui.legend.key_code(3)) return TestCheckAnswer::kMenu;
    if (!key.extended() && key.ch == 'Y') return TestCheckAnswer::kYes;
    if (!key.extended() && key.ch == 'N') return TestCheckAnswer::kNo;
    common::bell(ui);
  }
}

}  // namespace

CheckData test_check(const std::string& date) {
  CheckData c;
  c.number = "4263";
  c.date = date;
  c.amount = *Decimal::parse("4663.35");
  c.memo = "TEST CHECK";
  // In the order check_form reads them: two address lines, city, state, ZIP. The payee is left
  // empty.
  c.address = {"K.L.M. Ltd.", "67890 W. SOUTH", "OAK GROVE", "NV", "58302", "", ""};
  return c;
}

std::string sum_line(const Decimal& amount) {
  auto [dollars, cents] = dollars_and_cents(amount);
  std::string starred = std::string(79, '*') + dollars + "**";
  // Keeps the last ten characters: the closing "**" and room for eight digits, with stars filling
  // the front. 4663 gives "****4663**".
  return "THE SUM" + starred.substr(starred.size() - 10) + "DOLLARS AND **" + cents + "** CENTS";
}

// The lines must add up to kCheckFormLines, here 4+1+2+1+1+1+1+4+1+1+3+1+2+4+15 = 42, or the
// following forms slip on the continuous paper. A line added in one place has to come out of a
// skip.
std::string check_form(const CheckData& c, bool european) {
  using report::blanks;
  std::string form;
  auto skip = [&](int n) {
    for (int i = 0; i < n; ++i) form += " \r\n";
  };
  // Columns count from 1, so column 72 means 71 blanks in front.
  auto at = [&](int column, const std::string& text) { form += blanks(column - 1) + text + "\r\n"; };
  auto [dollars, cents] = dollars_and_cents(c.amount);
  const std::string date = shown_date(c.date, european);
  const std::string number = document_key(c.number);
  skip(4);
  at(72, number);
  skip(2);
  at(8, sum_line(c.amount));
  skip(1);
  at(50, report::fit(date, 16) + common::format_amount_text(kCheckAmountPattern, c.amount.to_string()) + "**");
  skip(1);
  at(15, c.payee);
  at(15, c.address[0]);
  at(15, c.address[1]);
  at(15, c.address[2] + ", " + c.address[3] + " " + c.address[4]);
  skip(1);
  at(3, "MEMO : " + c.memo);
  skip(3);
  // From here on the stub repeats the number, date, memo, amount and payee of the check above.
  at(72, number);
  skip(2);
  at(3, "DATE : " + date);
  at(3, "MEMO : " + c.memo);
  at(3, "AMT. : $" + dollars + "." + cents);
  at(3, "NAME : " + c.payee);
  skip(15);
  return form;
}

// The question comes back after each test check, so that forms can be printed until the paper is
// aligned.
bool print_checks(TransactionsState& st, const SearchCriteria& criteria, common::ReportSink& out, SearchRun& run) {
  common::Ui& ui = st.ui;
  for (;;) {
    TestCheckAnswer answer = ask_for_test_check(st);
    if (answer == TestCheckAnswer::kMenu) return false;
    if (answer == TestCheckAnswer::kNo) break;
    out.printer_setup(false);  // printer mode string 1
    out.write(check_form(test_check(st.last_date), st.company.european_dates));
    // On the screen the test check stays until a key, before the question clears it.
    if (out.kind() == common::OutputKind::Screen) common::wait_any_key(ui);
  }
  if (out.kind() != common::OutputKind::Screen) {
    common::show_message_box(ui, message::kPrintingChecks, message::kStopAndStart, message::kEscToAbort);
    out.printer_setup(false);
  } else {
    common::clear_screen(ui);
  }
  CheckAction action(st, out);
  run_search(st, criteria, SearchMode::kChecks, action, &run);
  // True means that the run was started, even if it found no payment.
  return true;
}

}  // namespace qb::transactions
