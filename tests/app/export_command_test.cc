// `quillbook export`: the journal of the demo book read by ledger and hledger gives the
// balances of the trial balance; books that cannot be exported are refused with one line.
#include "app/export_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "app/new_command.h"
#include "ledger/book_lock.h"
#include "support/system_run.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "transactions/offline_book.h"
#include "transactions/posting.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;
using test::installed;
using test::run_command;
using Balances = std::map<int, std::string>;  // account number -> balance, debit positive, "-1234.50"



// The accounts of a trial balance report: a debit ends in the debit column, a credit 15
// columns further right.
Balances trial_balance(const std::string& report) {
  Balances balances;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // Only account lines pass: long enough to reach an amount column, with a digit first and a
    // blank right after a four-digit number. Titles, rules and totals that do not look like this
    // are skipped.
    if (line.size() < 50 || !std::isdigit(static_cast<unsigned char>(line[0])) || line[4] != ' ') continue;
    // The end is the column just past the last character that is neither a blank nor a carriage
    // return. The report is read in binary, so a carriage return may still be on the line.
    std::size_t end = line.find_last_not_of(" \r") + 1;
    std::size_t start = line.find_last_of(' ', end - 1) + 1;
    std::string digits;
    // The commas between thousands are dropped before parsing, so "1,234.50" becomes "1234.50".
    for (char c : line.substr(start, end - start))
      if (c != ',') digits += c;
    ledger::Decimal amount = *ledger::Decimal::parse(digits);
    // The column tells the side: an amount ending at 50 stays positive as a debit, one ending at
    // 65 is past 60 and is negated as a credit. Zero balances are left out because the tools do
    // not list them either.
    if (!amount.is_zero()) balances[std::stoi(line.substr(0, 4))] = (end > 60 ? -amount : amount).to_fixed(2);
  }
  return balances;
}

// The flat balance report of ledger or hledger: "  AMOUNT  NNNN TITLE" lines.
Balances tool_balances(const std::string& output) {
  Balances balances;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::size_t amount_at = line.find_first_not_of(' ');
    if (amount_at == std::string::npos) continue;
    // One blank can occur inside a title, but two in a row first occur after the amount. In "
    // 1234.50  1100 CHECKING" the amount starts at 5, the gap at 12 and the account at 14, which
    // gives 1100 the balance "1234.50".
    std::size_t gap = line.find("  ", amount_at);
    if (gap == std::string::npos) continue;
    std::size_t account_at = line.find_first_not_of(' ', gap);
    auto amount = ledger::Decimal::parse(line.substr(amount_at, gap - amount_at));
    // The order matters: the position is checked before it is used as an index. Lines whose first
    // field is no number, such as messages from the tool, are passed over.
    if (!amount || account_at == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[account_at]))) continue;
    if (!amount->is_zero()) balances[std::stoi(line.substr(account_at, 4))] = amount->to_fixed(2);
  }
  return balances;
}

// Posts one balanced transaction: the line takes the source amount with its sign turned, so
// -321.09 on account 1100 puts 321.09 on account 6000. The book is not closed explicitly, so the
// posting can still be in the log when the next program opens the book.
void record(const fs::path& book, int source, const char* date, const char* amount, int line, const char* memo,
            char cleared) {
  transactions::OfflineBook b(book);
  transactions::TransactionFields f;
  f.source_account = b.account_index(source);
  f.date = date;
  f.source_amount = *ledger::Decimal::parse(amount);
  f.direction = f.source_amount.is_negative() ? -1 : 1;
  f.memo = memo;
  f.cleared = cleared;
  f.lines.push_back({b.account_index(line), -f.source_amount});
  transactions::record_transaction(b.posting(), transactions::PostingMode::kEntry, f, nullptr);
}

TEST(ExportCommand, LedgerAndHledgerAgreeWithTheTrialBalanceOfTheDemoBook) {
  std::vector<std::string> tools;
  for (const char* tool : {"ledger", "hledger"})
    if (installed(tool)) tools.push_back(tool);
  // With no tool to compare against the test is skipped, not passed. One tool is enough to run it.
  if (tools.empty()) GTEST_SKIP() << "neither ledger nor hledger is installed (scripts/setup-packages.sh installs ledger)";

  test::TempDir dir;
  fs::path book = dir / "demo";
  std::ostringstream out, err;
  ASSERT_EQ(new_command({book.string(), "--demo"}, out, err), 0) << err.str();
  // A check of the year before (slot 0), and texts ledger would otherwise read as marks.
  record(book, 1100, "251228", "-321.09", 6000, "*LATE RENT; DECEMBER", 'Y');
  // Parentheses, an exclamation mark, an asterisk and a semicolon all have a meaning in a ledger
  // journal. The lone byte 0x82 is not valid UTF-8, so the export cannot simply copy the memo for
  // a tool that reads UTF-8.
  record(book, 1100, "260704", "45.5", 4000, "(REFUND) ! CAF\x82", 'N');

  fs::path journal = dir / "demo.journal";
  ASSERT_EQ(export_command({book.string(), "--ledger", journal.string()}, out, err), 0) << err.str();

  test::SystemRun run(book);
  run.run("1<ENTER>E<UP><UP><UP><ENTER><ENTER><F5>", "STMTSP.LDG");  // the trial balance to TRIALBAL.RPT
  std::ifstream report_file(book / "TRIALBAL.RPT", std::ios::binary);
  std::stringstream report;
  report << report_file.rdbuf();
  Balances expected = trial_balance(report.str());
  // Guards the comparison below: if the report were missing or its columns had moved, few or no
  // lines would be read, and an empty map could agree with an empty answer.
  ASSERT_GT(expected.size(), 40u) << report.str();

  for (const auto& tool : tools) {
    // Nothing of the user's: no init file, no LEDGER_FILE, a UTF-8 locale for hledger.
    // ledger --pedantic: every account and tag is declared.
    std::string command = "env -i PATH=\"$PATH\" HOME='" + dir.path().string() + "' LC_ALL=C.UTF-8 " + tool + " -f '" +
                          journal.string() + "' bal --flat " + (tool == "ledger" ? "--no-total --pedantic" : "-N") +
                          " 2>&1";
    // Error text is sent to the same place as the balances, so a complaint from the tool appears
    // in the failure message below.
    std::string output = run_command(command);
    // The maps must match entirely, so an account that is missing, extra or on the wrong side
    // fails just as a wrong amount does.
    EXPECT_EQ(tool_balances(output), expected) << tool << ":\n" << output;
  }
}

TEST(ExportCommand, RefusesWhatItCannotExportWithOneLineAndWritesNothing) {
  test::TempDir dir;
  fs::path book = dir / "book";
  std::ostringstream out, err;
  ASSERT_EQ(new_command({book.string()}, out, err), 0) << err.str();
  // Each kind of trouble gets a copy of its own, so one case cannot hide another and the first
  // book stays whole for the exports at the end.
  auto copy = [&](const std::string& name) {
    fs::path to = dir / name;
    fs::copy(book, to, fs::copy_options::recursive);
    return to;
  };
  fs::path no_master = copy("no-master");
  fs::remove(no_master / "MASTER.JRN");
  fs::path short_line = copy("short-line");
  {
    // Two bytes leave the file present but cut short, a different case from the missing MASTER.JRN
    // above.
    std::ofstream(short_line / "LINE.JRN", std::ios::binary | std::ios::trunc) << std::string(2, '\x05');
  }
  fs::path pending = copy("pending");
  // A single byte is no readable posting log, so the book counts as damaged and not as one with a
  // posting to finish.
  std::ofstream(pending / "POSTING.JRN") << "x";
  fs::path locked = copy("locked");
  // The variable owns the lock and has to live until the cases have run, or the locked copy would
  // be free again.
  auto lock = ledger::try_lock(locked);
  ASSERT_TRUE(std::holds_alternative<ledger::BookLock>(lock));

  fs::path target = dir / "out.journal";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // Status 2 goes with a command that cannot begin: wrong arguments, no such folder, a book in
  // use. Status 1 goes with a book that was opened and found damaged.
  const std::vector<Case> cases{
      {{book.string()}, 2, "give either --ledger or --csv"},
      {{book.string(), "--ledger", "--csv", "x"}, 2, "give either --ledger or --csv"},
      {{book.string(), "--csv"}, 2, "--csv needs a folder"},
      {{book.string(), "--pdf"}, 2, "unknown option --pdf"},
      {{(dir / "none").string(), "--ledger", target.string()}, 2, "no such folder"},
      {{locked.string(), "--ledger", target.string()}, 2, "in use by another copy"},
      {{no_master.string(), "--ledger", target.string()}, 1, "damaged (damaged file: MASTER.JRN: the file is missing)"},
      {{short_line.string(), "--ledger", target.string()}, 1, "LINE.JRN"},
      {{pending.string(), "--ledger", target.string()}, 1, "damaged (damaged file: POSTING.JRN"},
  };
  for (const auto& c : cases) {
    // Fresh streams for each case, so that the count of line ends covers one message only.
    std::ostringstream o, e;
    EXPECT_EQ(export_command(c.args, o, e), c.status) << c.message;
    const std::string message = e.str();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The cases share one target, so a file left by any of them would show up here at once.
    EXPECT_FALSE(fs::exists(target)) << c.message;
  }
  EXPECT_FALSE(fs::exists(no_master / "MASTER.JRN")) << "a missing file is not made";

  // The journal on standard output, the CSV files in a new folder.
  std::ostringstream journal, e;
  // Without a file name after --ledger the journal goes to the output stream.
  ASSERT_EQ(export_command({book.string(), "--ledger"}, journal, e), 0) << e.str();
  // The match at position 0 also shows that nothing is printed ahead of the journal, which would
  // spoil it for a reader taking it from standard output.
  EXPECT_EQ(journal.str().rfind("; MY COMPANY\n", 0), 0u);
  // Neither "csv" nor "new" exists yet, so the command has to make both levels.
  ASSERT_EQ(export_command({book.string(), "--csv", (dir / "csv" / "new").string()}, out, e), 0) << e.str();
  for (const char* file : {"chart.csv", "names.csv", "transactions.csv", "lines.csv", "balances.csv"})
    EXPECT_TRUE(fs::exists(dir / "csv" / "new" / file)) << file;
}

}  // namespace
}  // namespace qb::app
