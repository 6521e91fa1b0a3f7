// Printing as a user of the quillbook command meets it: a statement printed with no printer
// set becomes a PDF in the book's PRINTED folder whose pages hold the report's lines, and
// checks a PDF of one check-sized page for each check form; the settings file and QUILLBOOK_PRINTER name a printer command, whose failures come back
// through the printer prompt and whose output goes into the book's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/command.h"
#include "app/printer_choice.h"
#include "app/session.h"
#include "app/settings.h"
#include "support/ledger_book.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"
#include "transactions/report_book.h"

namespace qb::app {
namespace {

using test::host_bytes;

struct Outcome {
  int status;
  std::string err;
};

Outcome command(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = quillbook_command(args, out, err);
  return {status, err.str()};
}

// An environment variable set for one test and removed again.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~Variable() { unsetenv(name_); }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
};

// From the title into the statements program, the report list, the balance sheet (A)
// chosen for `output` ("<ENTER>": PRINT, "<UP><UP><UP><ENTER><ENTER>": DISK), F5.
std::string balance_sheet_to(const std::string& output) { return "<SPACE>2<ENTER>1<ENTER>A" + output + "<F5>"; }
constexpr const char* kPrinterReady = "BE SURE PRINTER IS ON AND PAPER HAS BEEN INSERTED";

// Runs the keys on the book, with the screens waited on written into `dir`.
Outcome run_keys(const std::filesystem::path& book, const std::filesystem::path& dir, const std::string& keys) {
  std::ofstream(dir / "keys.txt", std::ios::binary) << keys;
  return command({"--keys", (dir / "keys.txt").string(), "--screens", (dir / "screens.txt").string(), book.string()});
}

// The PDF files printed into the book's folder, in the order of their names.
std::vector<std::filesystem::path> printed_files(const std::filesystem::path& book) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(book / kPrintedFolder, ec))
    if (e.path().extension() == ".pdf") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct Printing : ::testing::Test {
  Printing() : book({"1100,CHECKING,1000", "1200,CUSTOMERS,500", "2000,SUPPLIERS,-300", "3000,CAPITAL,-1200"}) {}
  Outcome run(const std::string& keys) { return run_keys(book.path(), dir.path(), keys); }
  std::string screens() const { return host_bytes(dir / "screens.txt"); }
  std::vector<std::filesystem::path> printed() const { return printed_files(book.path()); }
  test::LedgerBook book;
  test::TempDir dir;
};

long count(const std::string& text, const std::string& part) {
  long n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The pages of a report file as the printer reads them: control codes out, pages at the
// form feeds, blank pages and line ends left out.
std::vector<std::string> report_pages(const std::string& report) {
  std::vector<std::string> pages(1);
  for (char c : report) {
    if (c == '\f') pages.emplace_back();
    else if (c == '\n' || static_cast<unsigned char>(c) >= 32) pages.back() += c;
  }
  std::vector<std::string> kept;
  for (const auto& p : pages)
    if (p.find_first_not_of(" \n") != std::string::npos) kept.push_back(test::single_spaced(p));
  return kept;
}

// The pages of a PDF as its text tool reads them, single-spaced; blank pages left out.
std::vector<std::string> pdf_pages(const std::filesystem::path& pdf) {
  std::vector<std::string> pages;
  std::istringstream in(test::pdf_text(pdf));
  for (std::string page; std::getline(in, page, '\f');)
    if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(test::single_spaced(page));
  return pages;
}

// Each page holds every line of its expected page, in their order (the text tool leaves
// out the empty ones).
void expect_pages_hold(const std::vector<std::string>& pages, const std::vector<std::string>& expected) {
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::size_t at = 0;
    std::istringstream lines(expected[p]);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      at = pages[p].find(line + "\n", at);
      ASSERT_NE(at, std::string::npos) << "page " << p + 1 << ": " << line << "\n" << pages[p];
    }
  }
}

TEST_F(Printing, AStatementPrintedWithNoPrinterSetIsAPdfInTheBookWithTheReportsLines) {
  if (!test::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  // The same report to a disk file, then to the printer.
  run(balance_sheet_to("<UP><UP><UP><ENTER><ENTER>") + "A<ENTER><F5><SPACE>");
  const std::vector<std::string> expected = report_pages(host_bytes(book.path() / "BALSHEET.RPT"));
  ASSERT_FALSE(expected.empty());
  const auto files = printed();
  ASSERT_EQ(files.size(), 1u) << screens();
  EXPECT_EQ(files[0].filename().string().rfind("BALSHEET-2", 0), 0u) << files[0];

  EXPECT_EQ(test::pdf_page_sizes(files[0]), std::vector<std::string>(expected.size(), "612 x 792"));
  for (char c : test::pdf_text(files[0]))
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\n' || c == '\f') << "control byte " << int(c);
  expect_pages_hold(pdf_pages(files[0]), expected);
}

// The lines of a report file cut into forms of `form_lines` lines, control codes out.
std::vector<std::string> form_pages(const std::string& report, int form_lines) {
  std::vector<std::string> pages;
  std::string page;
  int lines = 0;
  for (char c : report) {
    if (c != '\n' && static_cast<unsigned char>(c) < 32) continue;
    page += c;
    if (c == '\n' && ++lines == form_lines) {
      pages.push_back(test::single_spaced(page));
      page.clear();
      lines = 0;
    }
  }
  if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(test::single_spaced(page));
  return pages;
}

TEST(PrintingChecks, EachCheckIsAPageAsLargeAsTheFormAndTheNextReportIsOnPlainPaper) {
  if (!test::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  // May's checks with a test check, first to the disk file CHECKS.RPT, then to the printer;
  // then the journal to the printer.
  transactions::test::ReportBook fixture;
  const std::filesystem::path book = fixture.book.path();
  test::TempDir dir;
  auto checks_to = [](const std::string& output) { return "MMMM<ENTER>" + output + "<F5><SPACE>YN"; };
  Outcome o = run_keys(book, dir.path(), "<SPACE>1<ENTER>3<ENTER>" + checks_to("O<ENTER><ENTER>") + checks_to("") +
                                      "<F5><SPACE><F3>7<ENTER>");
  EXPECT_EQ(o.status, kScriptEndedStatus) << o.err;
  const std::vector<std::string> forms = form_pages(host_bytes(book / "CHECKS.RPT"), 42);
  ASSERT_EQ(forms.size(), 4u) << "the test check and three payments";

  const auto files = printed_files(book);
  ASSERT_EQ(files.size(), 2u) << host_bytes(dir / "screens.txt");
  EXPECT_EQ(files[0].filename().string().rfind("CHECKS-2", 0), 0u) << files[0];
  EXPECT_EQ(files[1].filename().string().rfind("JOURNAL-2", 0), 0u) << files[1];
  // A 42-line form at six lines an inch is 7 inches tall; the width is the letter's.
  EXPECT_EQ(test::pdf_page_sizes(files[0]), std::vector<std::string>(forms.size(), "612 x 504"));
  const std::vector<std::string> pages = pdf_pages(files[0]);
  expect_pages_hold(pages, forms);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("check " + std::to_string(p + 1));
    EXPECT_EQ(count(pages[p], "THE SUM"), 1) << pages[p];
    EXPECT_NE(pages[p].find("NAME :"), std::string::npos) << "the stub on the check's own page\n" << pages[p];
  }
  EXPECT_EQ(test::pdf_page_sizes(files[1]), std::vector<std::string>{"792 x 612"}) << "plain paper again";
}

TEST_F(Printing, APrinterCommandThatFailsOnceIsAskedForAtThePromptAndItsOutputIsLogged) {
  // The settings file names the command; it fails the first time, saying why.
  const auto flag = dir / "tried";
  const auto out = dir / "job.txt";
  std::filesystem::create_directories(dir / "config" / "quillbook");
  std::ofstream(dir / "config" / "quillbook" / "config")
      << "# my printer\nprinter_command = if [ -e " << flag << " ]; then cat > " << out << "; else echo jammed >&2; touch "
      << flag << "; exit 1; fi\nprinter_input = text\n";
  Variable config("XDG_CONFIG_HOME", (dir / "config").string());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome o = run(balance_sheet_to("<ENTER>") + "<SPACE><SPACE>");
  EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "")
      << "nothing of the command reaches the terminal";
  EXPECT_EQ(o.status, kScriptEndedStatus) << o.err;
  EXPECT_EQ(count(screens(), kPrinterReady), 2) << "before the report, and after the refused job";
  EXPECT_NE(host_bytes(out).find("BALANCE SHEET\n"), std::string::npos) << "the whole job, as text";
  EXPECT_TRUE(printed().empty());
  const std::string log = host_bytes(book.path() / kPrintedFolder / kPrinterLog);
  EXPECT_NE(log.find("jammed\n"), std::string::npos) << log;
  EXPECT_NE(log.find("BALSHEET (1 page, text) printed"), std::string::npos) << log;
  EXPECT_NE(o.err.find("the printer refused a job"), std::string::npos) << o.err;
}

TEST_F(Printing, QuillbookPrinterStandsInForTheSettingAndAFailingCommandCanBeGivenUp) {
  std::filesystem::create_directories(dir / "config" / "quillbook");
  std::ofstream(dir / "config" / "quillbook" / "config") << "printer_command = cat > " << (dir / "never") << "\n";
  Variable config("XDG_CONFIG_HOME", (dir / "config").string());
  Variable printer("QUILLBOOK_PRINTER", "no-such-printer-command -d office");
  Outcome o = run(balance_sheet_to("<ENTER>") + "<SPACE><ESC>");
  EXPECT_EQ(o.status, kScriptEndedStatus) << o.err;
  EXPECT_EQ(count(screens(), kPrinterReady), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "never"));
  EXPECT_NE(screens().rfind("ENTER SELECTION (A-F)"), std::string::npos) << "back at the report list";
  const std::string log = host_bytes(book.path() / kPrintedFolder / kPrinterLog);
  EXPECT_NE(log.find("not found"), std::string::npos) << log;
  EXPECT_NE(log.find("not printed: the command exited with status 127"), std::string::npos) << log;
}

TEST(Settings, TheFileHoldsThePrinterChoiceAndABadLineIsNamed) {
  Settings s = parse_settings(
      "# printing\n\n  printer_command =  lp -d office  \nprinter_input=text\npdf_folder = ~/printed\npaper = a4\n", "cfg");
  EXPECT_EQ(s.printer.command, "lp -d office");
  EXPECT_EQ(s.printer.input, machine::CommandInput::kText);
  EXPECT_EQ(s.printer.paper, machine::Paper::kA4);
  EXPECT_EQ(pdf_folder(s.printer, "/books/shop", "/home/u"), "/home/u/printed");
  s.printer.pdf_folder = "out";
  EXPECT_EQ(pdf_folder(s.printer, "/books/shop", "/home/u"), "/books/shop/out");
  EXPECT_EQ(pdf_folder(PrinterSettings{}, "/books/shop", "/home/u"), "/books/shop/PRINTED");
  apply_environment(s, "");
  EXPECT_EQ(s.printer.command, "lp -d office") << "an empty variable is no setting";
  apply_environment(s, "lpr");
  EXPECT_EQ(s.printer.command, "lpr");

  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"paper = a4\nprinter = lp\n", "cfg line 2: unknown setting \"printer\""},
                        Case{"printer_input = postscript", "cfg line 1: \"postscript\" is not a value of printer_input"},
                        Case{"\n\npaper letter", "cfg line 3: \"key = value\" expected"}}) {
    try {
      parse_settings(c.text, "cfg");
      ADD_FAILURE() << c.text;
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(settings_file("/xdg", "/home/u"), std::filesystem::path("/xdg/quillbook/config"));
  EXPECT_EQ(settings_file("relative", "/home/u"), std::filesystem::path("/home/u/.config/quillbook/config"));
}

TEST_F(Printing, ASettingsFileThatCannotBeUsedStopsTheStartWithItsLine) {
  std::filesystem::create_directories(dir / "config" / "quillbook");
  std::ofstream(dir / "config" / "quillbook" / "config") << "paper = legal\n";
  Variable config("XDG_CONFIG_HOME", (dir / "config").string());
  Outcome o = run("6<ENTER>");
  EXPECT_EQ(o.status, kCannotStartStatus);
  EXPECT_NE(o.err.find("config line 1: \"legal\" is not a value of paper"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace qb::app
