/*
 * Runs the book-creating command inside the test process, with string streams for its output, and
 * judges it by its exit status, its messages and the bytes it leaves in a temporary folder. Books
 * are built plain, as a demo, by default on first use and from CSV files, and one test kills a
 * forked child during the build. The last test carries a new book on into a scripted session of
 * the entry program and compares the screens it waits on. File contents and screen rows are
 * compared in code page 437, where an accented letter is one byte.
 */
#include "app/new_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/book.h"
#include "app/help_files.h"
#include "ledger/balances.h"
#include "machine/cp437.h"
#include "machine/headless/key_script.h"
#include "support/system_run.h"
#include "support/temp_dir.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened reads as
// an empty string.
std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The count in the first two bytes of MASTER.JRN.
int transaction_count(const fs::path& book) {
  // The low byte comes first, so the bytes 2C 01 mean 300. A missing or shorter file gives -1,
  // which keeps it apart from a real count of zero.
  std::string master = file_text(book / "MASTER.JRN");
  return master.size() < 2 ? -1 : static_cast<int>(static_cast<unsigned char>(master[0]) | (static_cast<unsigned char>(master[1]) << 8));
}

TEST(NewCommand, CreatesABookWithItsHelpFiles) {
  test::TempDir dir;
  std::ostringstream out, err;
  std::string book = (dir / "shop").string();
  ASSERT_EQ(new_command({book, "--company", "CORNER SHOP", "--year-end", "6", "--fiscal-year", "25", "--open-month",
                         "2"},
                        out, err),
            0)
      << err.str();
  EXPECT_TRUE(err.str().empty());
  EXPECT_EQ(file_text(dir / "shop" / "QBK1.HLP"), std::string(embedded_help_file(1)));
  EXPECT_EQ(file_text(dir / "shop" / "QBK2.HLP"), std::string(embedded_help_file(2)));
  // The comparisons above would also hold if both sides were empty; this rules that out.
  EXPECT_FALSE(file_text(dir / "shop" / "QBK1.HLP").empty());
  std::string company = file_text(dir / "shop" / "COMPINF.ACT");
  EXPECT_EQ(company.substr(0, 15), "\"CORNER SHOP\"\r\n");
  // The year-end month given as 6 is stored with two digits, as "06".
  EXPECT_NE(company.find("\"06\"\r\n\"25\"\r\n\"N\"\r\n"), std::string::npos);
  // February of the year that began in July 2025 is in 2026.
  EXPECT_EQ(file_text(dir / "shop" / "MONTH.JRN").substr(0, 11), " 2 \r\n 26 \r\n");

  std::ostringstream out2, err2;
  EXPECT_EQ(new_command({(dir / "demo").string(), "--demo"}, out2, err2), 0) << err2.str();
  EXPECT_TRUE(fs::exists(dir / "demo" / "NAMES2.ACT"));
  // The demo comes with its sample year; a plain book starts empty.
  EXPECT_GT(transaction_count(dir / "demo"), 0);
  EXPECT_EQ(transaction_count(dir / "shop"), 0);
}

TEST(DefaultBook, IsTheDemoBookWithItsYearOnFirstUse) {
  test::TempDir dir;
  fs::create_directories(dir / "quillbook");  // an empty folder counts as first use
  ensure_default_book(dir / "quillbook");
  EXPECT_GT(transaction_count(dir / "quillbook"), 0);
  EXPECT_EQ(file_text(dir / "quillbook" / "QBK1.HLP"), std::string(embedded_help_file(1)));
  EXPECT_NE(file_text(dir / "quillbook" / "COMPINF.ACT").find("HARBORVIEW SUPPLY CO."), std::string::npos);
}

// `new --demo` killed at some moment while it builds the book and records the sample year:
// no book, or the whole book, never a half-filled one that opens.
TEST(NewCommand, AKilledDemoBookIsNeverLeftHalfFilled) {
  test::TempDir dir;
  std::ostringstream out, err;
  // An undisturbed run supplies the transaction count that any book surviving a kill must match.
  ASSERT_EQ(new_command({(dir / "whole").string(), "--demo"}, out, err), 0) << err.str();
  const int whole = transaction_count(dir / "whole");
  // The delays aim at different stages of the build. Where each one lands depends on the machine's
  // speed, so the checks below accept any stage, a finished build included.
  for (int delay_ms : {20, 120, 300}) {
    SCOPED_TRACE(delay_ms);
    fs::path book = dir / ("killed" + std::to_string(delay_ms));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream o, e;
      new_command({book.string(), "--demo"}, o, e);
      // _exit keeps the child from returning into the test loop and from flushing or tearing down
      // what it copied from the parent.
      _exit(0);
    }
    ::usleep(static_cast<useconds_t>(delay_ms) * 1000);
    ::kill(child, SIGKILL);
    // The folder is looked at only once the child is gone. A child that finished before the signal
    // stays unreaped until this call, so its process number cannot have passed to another process.
    int status = 0;
    waitpid(child, &status, 0);
    // No folder at all is one of the two allowed outcomes.
    if (!fs::exists(book)) continue;
    EXPECT_EQ(transaction_count(book), whole);
    EXPECT_EQ(book_folder_problem(book), "");
  }
}

TEST(NewCommand, RefusesBadArgumentsWithOneLine) {
  test::TempDir dir;
  std::string book = (dir / "b").string();
  std::ofstream(dir / "bad.csv") << "number,title\n12,X\n";
  std::ofstream(dir / "euro.csv") << "number,title,opening_balance\n1100,CAF\u00c9,0\n1000,PETTY \u20ac,0\n";
  std::ofstream(dir / "latin1.csv") << "name\nM\xfcller\n";  // ü in Latin-1
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "no book folder"},
      {{book, "--year-end"}, "--year-end needs a value"},
      {{book, "--year-end", "13"}, "year-end month 13"},
      {{book, "--open-month", "x"}, "open month \"x\" is not a number"},
      {{book, "--fiscal-year", "123"}, "fiscal year 123"},
      {{book, "--colour"}, "unknown option --colour"},
      {{book, "other"}, "more than one book folder"},
      {{book, "--demo", "--accounts", "a.csv"}, "cannot be combined"},
      {{book, "--accounts", (dir / "bad.csv").string()}, "bad.csv line 2"},
      {{book, "--accounts", (dir / "missing.csv").string()}, "cannot read"},
      {{book, "--first-check", "0"}, "first check number 0 is outside 1..999999"},
      {{book, "--first-check", "1000000"}, "outside 1..999999"},
      {{book, "--demo", "--first-check", "5"}, "cannot be combined with --first-check"},
      {{book, "--accounts", (dir / "euro.csv").string()}, "euro.csv line 3: the title \"PETTY \u20ac\" holds \u20ac (U+20AC), which the code page"},
      {{book, "--names", (dir / "latin1.csv").string()}, "latin1.csv line 2: the name holds bytes that are not UTF-8"},
      {{book, "--company", "\u0152UVRE"}, "the company name holds \u0152 (U+0152)"},
  };
  // The cases share one book path, which must stay absent after each refusal; a folder left by one
  // case would also show up in those after it.
  for (const auto& [args, expected] : cases) {
    std::ostringstream out, err;
    EXPECT_NE(new_command(args, out, err), 0) << expected;
    std::string message = err.str();
    EXPECT_NE(message.find(expected), std::string::npos) << message;
    // Exactly one line end means one line of message, without usage text after it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_FALSE(fs::exists(book)) << expected;
  }
}

// The position of the next key's screen among the screens a run waits on.
std::size_t keys_in(std::string_view script) { return machine::parse_key_script(script).size(); }

// Rows and columns count from 1, so row 3 starts after the second line end. The row is converted
// before it is cut because an accented letter takes two bytes in UTF-8, which would shift every
// column after it.
std::string code_page_row(const std::string& screen, int r, int col, int length) {
  std::size_t start = 0;
  for (int i = 1; i < r; ++i) start = screen.find('\n', start) + 1;
  std::string row = machine::utf8_to_cp437(screen.substr(start, screen.find('\n', start) - start));
  return row.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
}

TEST(NewCommand, DayFirstCentsEntryFirstCheckAndAccentedTitlesReachTheEntryScreen) {
  test::TempDir dir;
  std::ofstream(dir / "accounts.csv") << "number,title,opening_balance\n"
                                         "1100,CAF\u00c9 CHECKING,1000\n"
                                         "1200,CUSTOMERS,0\n"
                                         "3000,CAPITAL,-1000\n"
                                         "6000,RENT,0\n";
  std::ofstream(dir / "names.csv") << "name,address1,address2,city,state,zip,detail1,detail2\n"
                                      "\"M\u00dcLLER, J\u00dcRGEN\",1 RUE,,N\u00eemes,,30000,555-0100,NET 30\n";
  std::string book = (dir / "shop").string();
  std::ostringstream out, err;
  ASSERT_EQ(new_command({book, "--fiscal-year", "26", "--open-month", "5", "--day-first", "--cents-entry",
                         "--first-check", "1001", "--accounts", (dir / "accounts.csv").string(), "--names",
                         (dir / "names.csv").string()},
                        out, err),
            0)
      << err.str();
  // The two adjacent flags record --day-first and --cents-entry.
  EXPECT_NE(file_text(dir / "shop" / "COMPINF.ACT").find("\"E\"\r\n\"C\"\r\n"), std::string::npos);
  EXPECT_NE(file_text(dir / "shop" / "ACNAME.ACT").find("1100 CAF\x90 CHECKING"), std::string::npos);
  std::string addresses = file_text(dir / "shop" / "NAMES2.ACT");
  // The empty address2 and state add no blanks of their own, and the zip and the two details
  // follow one another without a separator. The î of the city is stored as the byte 8C.
  EXPECT_NE(addresses.find("1 RUE N\x8cmes 30000555-0100NET 30"), std::string::npos);

  // A check: the date typed day first, the amount in cents, the check number offered.
  const std::string to_source = "1<ENTER>120526<ENTER><ENTER>RENT<ENTER><ENTER><ENTER>A1100<ENTER>";
  const std::string amount = "C25000-<ENTER>";
  const std::string name = "EM<ENTER>";
  test::SystemRun run{std::filesystem::path(book)};
  // The closing <ESC> makes the run wait once more after the name is entered, which yields the
  // last screen examined below.
  run.run(to_source + amount + name + "<ESC>", "ENTRYP.LDG");
  const auto& sc = run.screens();
  ASSERT_GT(sc.size(), keys_in(to_source + amount + name));
  // Screens count from 0 and one is kept for each key waited on, so the number of keys in a script
  // is the index of the screen those keys produced.
  const std::string& at_source = sc[keys_in(to_source)];
  EXPECT_EQ(code_page_row(at_source, 3, 21, 18), "1100 CAF\x90 CHECKING");
  // 120526 is read as 12 May 2026, inside the open month 5; read month first it would be 5
  // December.
  EXPECT_EQ(code_page_row(at_source, 4, 21, 8), "12/05/26");
  EXPECT_EQ(code_page_row(at_source, 6, 21, 6), "1001  ");
  // With cents entry the typed 25000 stands for 250.00.
  EXPECT_EQ(code_page_row(sc[keys_in(to_source + amount)], 5, 21, 7), " 250.00");
  EXPECT_EQ(code_page_row(sc[keys_in(to_source + amount + name)], 7, 21, 14), "M\x9aLLER, J\x9aRGEN");

  // The two cash accounts of a plain book get the first check number too.
  machine::Machine m;
  m.dos.map_drive('A', dir / "shop");
  auto balances = m.dos.open_record("A:CACBAL.ACT", ledger::kBalanceRecordLength);
  // The record keeps the last number used, so a first check of 1001 is stored as 1000.
  EXPECT_EQ(ledger::read_balance(*balances, 1).last_document, ledger::Decimal(1000));
  EXPECT_EQ(ledger::read_balance(*balances, 2).last_document, ledger::Decimal(0));
}

}  // namespace
}  // namespace qb::app
