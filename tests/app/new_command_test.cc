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
#include "support/temp_dir.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The count in the first two bytes of MASTER.JRN.
int transaction_count(const fs::path& book) {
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
  EXPECT_FALSE(file_text(dir / "shop" / "QBK1.HLP").empty());
  std::string company = file_text(dir / "shop" / "COMPINF.ACT");
  EXPECT_EQ(company.substr(0, 15), "\"CORNER SHOP\"\r\n");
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
  ASSERT_EQ(new_command({(dir / "whole").string(), "--demo"}, out, err), 0) << err.str();
  const int whole = transaction_count(dir / "whole");
  for (int delay_ms : {20, 120, 300}) {
    SCOPED_TRACE(delay_ms);
    fs::path book = dir / ("killed" + std::to_string(delay_ms));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream o, e;
      new_command({book.string(), "--demo"}, o, e);
      _exit(0);
    }
    ::usleep(static_cast<useconds_t>(delay_ms) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!fs::exists(book)) continue;
    EXPECT_EQ(transaction_count(book), whole);
    EXPECT_EQ(book_folder_problem(book), "");
  }
}

TEST(NewCommand, RefusesBadArgumentsWithOneLine) {
  test::TempDir dir;
  std::string book = (dir / "b").string();
  std::ofstream(dir / "bad.csv") << "number,title\n12,X\n";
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
  };
  for (const auto& [args, expected] : cases) {
    std::ostringstream out, err;
    EXPECT_NE(new_command(args, out, err), 0) << expected;
    std::string message = err.str();
    EXPECT_NE(message.find(expected), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_FALSE(fs::exists(book)) << expected;
  }
}

}  // namespace
}  // namespace qb::app
