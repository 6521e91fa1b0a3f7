/*
 * Runs the quillbook command in-process on temporary books and checks the status it returns, its
 * output and error text, and the files it leaves behind. A case that needs a session writes a key
 * script into a folder of its own, passes it with --keys so that the session needs no typing, and
 * reads the result back from the files named by --screens or --graphs. A refused start has to give
 * kCannotStartStatus, while a session that starts is judged by how it ends. The last two tests
 * leave the command aside and check where the default book lies and how it is prepared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/book.h"
#include "app/command.h"
#include "app/command_outcome.h"
#include "app/session.h"
#include "ledger/book_lock.h"
#include "support/ledger_book.h"
#include "support/system_run.h"

namespace qb::app {
namespace {

using test::command;
using test::Outcome;

// Reads in binary so that form feeds and line ends arrive unchanged. A file that cannot be opened
// gives an empty string, so a missing screens file shows up as a failed search and not as an
// exception.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that is closed at the end of the statement, so the bytes are in the
// file before the next command opens it. Earlier contents are replaced.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Counts line ends, not pieces of text: a message without its final newline counts as 0, so
// expecting 1 also demands that the line is finished.
int count_lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(Command, HelpVersionAndRefusals) {
  EXPECT_EQ(command({"--version"}).out, std::string("quillbook ") + QB_VERSION + "\n");
  Outcome help = command({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--keys FILE"), std::string::npos);

  test::TempDir dir;
  const std::vector<std::vector<std::string>> refused = {
      {"--bogus"},
      {"--keys"},
      {"--screens", "x.txt"},
      {"--graphs", "pictures"},
      {"a", "b"},
      {"--keys", (dir / "keys.txt").string(), (dir / "no-such-book").string()},
      {"--keys", (dir / "missing-keys.txt").string(), dir.path().string()},
      {"--keys", (dir / "keys.txt").string(), dir.path().string()},  // a folder that holds no book
  };
  for (const auto& args : refused) {
    Outcome o = command(args);
    EXPECT_EQ(o.status, kCannotStartStatus) << args[0];
    EXPECT_EQ(count_lines(o.err), 1) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(Command, BadKeyScriptIsRefusedWithItsReason) {
  test::TestBook book;
  test::TempDir dir;
  write(dir / "keys.txt", "1<NOSUCHKEY>");
  Outcome o = command({"--keys", (dir / "keys.txt").string(), book.path().string()});
  EXPECT_EQ(o.status, kCannotStartStatus);
  EXPECT_NE(o.err.find("NOSUCHKEY"), std::string::npos);
}

TEST(Command, HeadlessRunWritesItsScreensAndEndsWithExit) {
  test::TestBook book;
  test::TempDir dir;
  // Four keys give the five screens counted below: the menu stands before the first key, and each
  // key then brings up one more.
  write(dir / "keys.txt", "<F10> 6<ENTER>");
  Outcome o = command({"--keys", (dir / "keys.txt").string(), "--screens", (dir / "screens.txt").string(),
                       book.path().string()});
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.empty());
  EXPECT_TRUE(o.err.empty());
  std::string screens = read(dir / "screens.txt");
  std::vector<std::string> parts;
  // The separator stands between screens, so the text after the last one is a part too: "A\f\nB"
  // has its separator at 1, the search goes on at 3, and the parts are "A" and "B". A separator at
  // the very end would add an empty part and fail the count.
  for (std::size_t at = 0;;) {
    std::size_t ff = screens.find("\f\n", at);
    parts.push_back(screens.substr(at, ff == std::string::npos ? std::string::npos : ff - at));
    if (ff == std::string::npos) break;
    at = ff + 2;
  }
  // This has to stop the test on failure, because parts[1] and parts[4] are indexed below.
  ASSERT_EQ(parts.size(), 5u);  // menu, help, menu, confirmation, and the closing screen
  for (const auto& p : parts) EXPECT_EQ(count_lines(p), 25);
  EXPECT_NE(parts[1].find("MAIN MENU HELP"), std::string::npos);
  EXPECT_NE(parts[4].find("*** END OF SESSION ***"), std::string::npos);
}

TEST(Command, StatusOfARunThatDoesNotReachExit) {
  test::TestBook book;
  test::TempDir dir;
  // The script stops short of the exit choice, so the run ends for want of keys, which has its own
  // status. The same keys serve for the second run, where only the removed file makes the
  // difference.
  write(dir / "keys.txt", "3");
  EXPECT_EQ(command({"--keys", (dir / "keys.txt").string(), book.path().string()}).status, kScriptEndedStatus);
  book.remove("HARDWARE.LDG");
  Outcome fatal = command({"--keys", (dir / "keys.txt").string(), book.path().string()});
  EXPECT_EQ(fatal.status, 1);
  // A failure inside the session is not repeated as error text, unlike a refusal to start.
  EXPECT_TRUE(fatal.err.empty());
}

TEST(Command, ASecondCopyOnTheSameBookIsRefusedAndWritesNothing) {
  test::TestBook book;
  auto held = ledger::try_lock(book.path());  // the first copy
  // try_lock returns a variant, and holding a BookLock means the lock was taken. Without this
  // check a failed lock would leave the book free and the refusal below would test nothing.
  ASSERT_TRUE(std::holds_alternative<ledger::BookLock>(held));
  test::TempDir dir;
  write(dir / "keys.txt", "6<ENTER>");
  auto before = std::filesystem::last_write_time(book / "HARDWARE.LDG");
  Outcome o = command({"--keys", (dir / "keys.txt").string(), book.path().string()});
  EXPECT_EQ(o.status, kCannotStartStatus);
  EXPECT_EQ(count_lines(o.err), 1);
  EXPECT_NE(o.err.find("cannot be used"), std::string::npos) << o.err;
  EXPECT_EQ(std::filesystem::last_write_time(book / "HARDWARE.LDG"), before);
  // Assigning another alternative destroys the BookLock inside the variant, and that releases the
  // book.
  held = std::string();  // the first copy ends; now the book can be used
  EXPECT_EQ(command({"--keys", (dir / "keys.txt").string(), book.path().string()}).status, 0);
}

TEST(Command, AHeadlessRunWritesThePictureOfEachGraphIntoTheGraphsFolderAndMonoRefusesGraphs) {
  test::LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000", "4000,SALES,0", "6000,RENT,0"});
  test::TempDir dir;
  write(dir / "keys.txt", "<SPACE>2<ENTER>2<ENTER><F6><SPACE>");
  const std::string keys = (dir / "keys.txt").string();
  Outcome drawn = command({"--keys", keys, "--graphs", (dir / "pictures").string(), book.path().string()});
  EXPECT_EQ(drawn.status, kScriptEndedStatus) << drawn.err;
  std::vector<std::string> pictures;
  for (const auto& e : std::filesystem::directory_iterator(dir / "pictures")) pictures.push_back(e.path().filename().string());
  // The picture's name is used as pictures[0] below, so the test must stop here if the folder is
  // empty.
  ASSERT_EQ(pictures.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(pictures[0].rfind("PIE-", 0), 0u) << pictures[0];
  EXPECT_EQ(pictures[0].substr(pictures[0].size() - 4), ".png");
  EXPECT_FALSE(std::filesystem::exists(book.path() / kGraphsFolder)) << "a headless run writes only where it is told";

  // The same keys ask for the same graph, so --mono alone accounts for the message on the screen
  // and for the folder not being made.
  Outcome mono = command({"--keys", keys, "--mono", "--screens", (dir / "screens.txt").string(),
                          "--graphs", (dir / "mono").string(), book.path().string()});
  EXPECT_EQ(mono.status, kScriptEndedStatus) << mono.err;
  EXPECT_NE(read(dir / "screens.txt").find("GRAPHING REQUIRES THE COLOR/GRAPHICS MONITOR ADAPTER"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "mono"));
}

TEST(Command, AScreensFileThatCannotBeWrittenIsRefusedBeforeTheBookIsChanged) {
  test::LedgerBook book({"1100,CHECKING,1000", "3000,CAPITAL,-1000"});
  const auto before = book.snapshot();
  test::TempDir dir;
  // Into the transactions program and back, which writes its working files.
  write(dir / "keys.txt", "<SPACE>1<ENTER>7<ENTER>6<ENTER>");
  Outcome o = command({"--keys", (dir / "keys.txt").string(), "--screens", (dir / "no-such-folder" / "s.txt").string(),
                       book.path().string()});
  EXPECT_EQ(o.status, kCannotStartStatus);
  EXPECT_EQ(count_lines(o.err), 1);
  EXPECT_NE(o.err.find("no-such-folder"), std::string::npos) << o.err;
  // Comparing inside EXPECT_TRUE keeps the bytes of every book file out of the failure message.
  EXPECT_TRUE(book.snapshot() == before) << "the book was changed";
}

TEST(Command, AHelpFileThatIsAFolderEndsInTheErrorHandlerNotInACrash) {
  struct Case {
    const char* help;
    int status;  // QBK1.HLP is opened at start: the fatal error screen; QBK2.HLP is not needed
  };
  for (const Case& c : {Case{"QBK1.HLP", 1}, Case{"QBK2.HLP", 0}}) {
    SCOPED_TRACE(c.help);
    test::TestBook book;
    book.remove(c.help);
    // A folder under the file's name makes the path exist while it cannot be read as a file, which
    // is a different case from a missing help file.
    std::filesystem::create_directory(book / c.help);
    test::TempDir dir;
    write(dir / "keys.txt", "<SPACE><F10><SPACE>6<ENTER>");
    Outcome o;
    ASSERT_NO_THROW(o = command({"--keys", (dir / "keys.txt").string(), "--screens", (dir / "s.txt").string(),
                                 book.path().string()}));
    EXPECT_EQ(o.status, c.status);
    EXPECT_TRUE(o.err.empty()) << o.err;
    // Both sides are truth values, so this checks two things: the error screen appears when status
    // 1 is expected, and it does not appear when 0 is.
    EXPECT_EQ(read(dir / "s.txt").find("ERROR ON LINE >>  900") != std::string::npos, c.status == 1);
    EXPECT_TRUE(std::filesystem::is_directory(book / c.help)) << "left for the user to see";
  }
}

// The first argument counts only if it is an absolute path. Empty or relative, it gives way to
// .local/share under the second, and with neither there is no default place at all.
TEST(Book, DefaultPlace) {
  EXPECT_EQ(*default_book_path("/data", "/home/u"), std::filesystem::path("/data/quillbook"));
  EXPECT_EQ(*default_book_path("", "/home/u"), std::filesystem::path("/home/u/.local/share/quillbook"));
  EXPECT_EQ(*default_book_path("relative", "/home/u"), std::filesystem::path("/home/u/.local/share/quillbook"));
  EXPECT_FALSE(default_book_path(nullptr, nullptr).has_value());
}

TEST(Book, FirstUsePreparesWhatTheMenuNeedsAndKeepsWhatIsThere) {
  test::TempDir dir;
  auto book = dir / "nested" / "quillbook";
  ensure_default_book(book);
  for (const char* f : {"HARDWARE.LDG", "PROG.LDG", "PROG1.LDG", "QBK1.HLP", "QBK2.HLP"})
    EXPECT_TRUE(std::filesystem::exists(book / f)) << f;
  write(book / "HARDWARE.LDG", "mine");
  // The second call finds every file in place and must leave even contents it did not write.
  ensure_default_book(book);
  EXPECT_EQ(read(book / "HARDWARE.LDG"), "mine");

  // The prepared book runs: the menu comes up without a failure.
  std::filesystem::remove(book / "HARDWARE.LDG");
  // HARDWARE.LDG still held the word "mine", which the call would have kept, so it was deleted
  // first to have a proper one made for the run.
  ensure_default_book(book);
  machine::Machine m;
  resident::Resident r(m);
  // The frontend is built on m.screen and the machine is handed its address, so it is declared
  // after m and attached before the session starts asking for keys.
  machine::HeadlessFrontend f(m.screen, machine::parse_key_script("6<ENTER>"));
  m.attach(&f);
  prepare_session(m, r, book);
  EXPECT_EQ(run_session(m), 0);
  EXPECT_EQ(m.beeps(), 0);
}

}  // namespace
}  // namespace qb::app
