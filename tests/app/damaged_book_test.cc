// Damaged books: a file cut short or with bytes overwritten must be reported, never crash a
// program or run it into undefined behaviour. Each round damages one file of a small book
// with transactions and names, then runs on it every program (a path that reads the book
// and one that writes it) and the commands that read a whole book: `check` says 0 or 1,
// `export` writes its whole output or none, `backup` makes a whole copy or none.
//
// The suite runs kRounds rounds; QB_DAMAGE_ROUNDS=500 (say) runs that many instead, with
// other damage, for a longer search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "app/command.h"
#include "app/command_outcome.h"
#include "app/tool_commands.h"
#include "common/program_names.h"
#include "support/ledger_book.h"
#include "support/system_run.h"
#include "transactions/offline_book.h"
#include "transactions/posting.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 40;

const char* const kDamageable[] = {"ACNAME.ACT", "ACSORT.ACT", "CACBAL.ACT", "PACBAL.ACT", "BACBAL.ACT",
                                   "COMPINF.ACT", "NAMES1.ACT", "NAMES2.ACT", "NAMSORT.ACT", "MASTER.JRN",
                                   "MSTPNT.JRN", "LINE.JRN", "LINEPNT.JRN", "MONTH.JRN", "EDATE.JRN",
                                   "AFORMAT.LDG", "EFORMAT.LDG", "HARDWARE.LDG", "QBK1.HLP", "QBK2.HLP",
                                   "POSTING.JRN", "DATA.ACT", "DATA.JRN", "PROG.LDG"};

void damage(const fs::path& file, std::mt19937& rng) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (bytes.empty()) return;
  std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
  if (rng() % 2) {
    bytes.resize(at(rng));  // cut short
  } else {
    int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) bytes[at(rng)] = static_cast<char>(rng());
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Each program's keys, in the order they run on one damaged book: the reading paths first,
// then the writing ones (the new year last, as it changes the most).
struct ProgramRun {
  const char* program;
  const char* keys;
};
const ProgramRun kRuns[] = {
    {common::kTransactionsProgram, "<F10><SPACE>1<ENTER><F10><SPACE><ENTER><F3>7<ENTER>"},
    {common::kStatementsProgram, "1<ENTER>E<RIGHT><RIGHT><RIGHT><ENTER><ENTER><F5><F3>4<ENTER>"},
    {common::kTransactionsProgram,
     "3<ENTER>MM<ENTER>O<ENTER><ENTER><F5><SPACE><F3>2<ENTER>A1100<ENTER><F4><F3><F3>7<ENTER>"},
    // names: the list, a name shown, the list to a disk file
    {common::kNamesProgram, "1<ENTER><END><ENTER><F2><F3>4<ENTER><RIGHT><ENTER><ENTER><SPACE>5<ENTER>"},
    // accounts: the company, the chart shown and to a disk file
    {common::kAccountsProgram, "1<ENTER><F2>2<ENTER><END><F3>8<ENTER><RIGHT><ENTER><ENTER><SPACE>9<ENTER>"},
    // utilities: the check to a disk file, the backups listed
    {common::kUtilitiesProgram, "3<ENTER><RIGHT><ENTER><ENTER> 4<ENTER>N7<ENTER>"},
    // names: one added, one changed, one removed
    {common::kNamesProgram,
     "2<ENTER>ZEBRA CO<ENTER>1 MAIN ST<ENTER><F1><F3>1<ENTER><ENTER>A<ESC>ALDER AND SONS<ENTER><F1><F3>"
     "3<ENTER><END><ENTER>Y<F3>5<ENTER>"},
    // accounts: one added, a budget changed, a title changed
    {common::kAccountsProgram,
     "3<ENTER>1500<ENTER>EQUIPMENT<ENTER><F1><F3>6<ENTER>6000<ENTER>M<ESC>1000<ENTER><F1><F3>"
     "2<ENTER>40<ENTER><ESC>SALES OF GOODS<ENTER><F3>9<ENTER>"},
    // utilities: the balances repaired, the settings written, the new year
    {common::kUtilitiesProgram, "5<ENTER>Y<RIGHT><ENTER><ENTER> 2<ENTER>AN<ENTER><F1>1<ENTER><ENTER>Y 7<ENTER>"},
};

// The book: a year to December, open at its last month, five accounts, three names, six
// transactions, the last of them still in the log.
const LedgerBook& original_book() {
  static const LedgerBook* book = [] {
    auto* made = new LedgerBook({"1100,CHECKING,1000", "1200,CUSTOMERS,0", "3000,CAPITAL,-1000", "4000,SALES,0",
                                 "6000,RENT,0"},
                                12, 26, 12, false,
                                {"ALDER,1 ELM ST,,SALEM,OR,97301", "BIRCH,2 OAK ST,,SALEM,OR,97301", "CEDAR,,,,,"});
    transactions::OfflineBook offline(made->path());
    for (int i = 0; i < 6; ++i) {
      transactions::TransactionFields f;
      f.source_account = offline.account_index(1100);
      f.date = "26120" + std::to_string(1 + i);
      f.source_amount = *ledger::Decimal::parse(i % 2 ? "-40" : "75.5");
      f.direction = f.source_amount.is_negative() ? -1 : 1;
      f.name = i % 3;
      f.lines.push_back(ledger::Pair{offline.account_index(i % 2 ? 6000 : 4000), -f.source_amount});
      transactions::record_transaction(offline.posting(), transactions::PostingMode::kEntry, f, nullptr);
      if (i == 4) offline.close();  // the last posting stays in the log, to be finished (or its damage found)
    }
    return made;
  }();
  return *book;
}

int rounds() {
  // The longer search is asked for on the command line, never found in a user's setting.
  const char* asked = std::getenv("QB_DAMAGE_ROUNDS");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : kRounds;
}

std::set<std::string> file_names(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string()[0] != '.') out.insert(e.path().filename().string());  // not the lock
  return out;
}

// The book's own files with their bytes (not the lock, not a report written to disk).
std::map<std::string, std::string> book_files(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name[0] == '.' || e.path().extension() == ".RPT") continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

bool shows(const SystemRun& run, std::string_view text) {
  for (const auto* screens : {&run.screens(), &run.presented()})
    for (const std::string& screen : *screens)
      if (screen.find(text) != std::string::npos) return true;
  return false;
}

// The commands on the damaged book: every outcome whole, or none at all.
void run_commands(const fs::path& book, const fs::path& scratch) {
  Outcome checked = command({"check", book.string()});
  EXPECT_TRUE(checked.status == 0 || checked.status == app::kDamagedBookStatus) << checked.err;
  EXPECT_TRUE(checked.status != 0 || checked.out.find("No damage found.") != std::string::npos) << checked.out;

  const fs::path journal = scratch / "book.journal";
  Outcome exported = command({"export", book.string(), "--ledger", journal.string()});
  EXPECT_EQ(fs::exists(journal), exported.status == 0) << exported.err;
  if (checked.status == 0) {
    EXPECT_EQ(exported.status, 0) << "a sound book is exported: " << exported.err;
  }
  EXPECT_EQ(file_names(scratch), (exported.status == 0 ? std::set<std::string>{"book.journal"}
                                                       : std::set<std::string>{}))
      << "no partial file left";
  const fs::path csv = scratch / "csv";
  Outcome csv_export = command({"export", book.string(), "--csv", csv.string()});
  EXPECT_EQ(csv_export.status, exported.status) << csv_export.err;
  if (csv_export.status == 0) {
    EXPECT_EQ(file_names(csv).size(), 5u);
  } else {
    EXPECT_FALSE(fs::exists(csv) && !fs::is_empty(csv)) << "no half of the CSV files";
  }

  const fs::path copy = scratch / "copy";
  Outcome backed_up = command({"backup", book.string(), copy.string()});
  EXPECT_TRUE(backed_up.status == 0 || backed_up.status == app::kNotMadeStatus ||
              backed_up.status == app::kCannotStartStatus)
      << backed_up.err;
  if (backed_up.status == 0) {
    EXPECT_EQ(file_names(copy), file_names(book)) << "the backup holds the whole book";
  } else {
    EXPECT_FALSE(fs::exists(copy)) << "no half-made backup: " << backed_up.err;
  }
}

TEST(DamagedBooks, AreReportedAndNeverCrashAProgramOrACommand) {
  const LedgerBook& original = original_book();
  std::mt19937 rng(20261222);
  const int n = rounds();
  if (n != kRounds) rng.seed(static_cast<unsigned>(n));
  for (int round = 0; round < n; ++round) {
    TempDir dir;
    const fs::path book = dir / "book";
    fs::copy(original.path(), book);
    const char* victim = kDamageable[rng() % std::size(kDamageable)];
    damage(book / victim, rng);
    SCOPED_TRACE(std::string(victim) + " round " + std::to_string(round));
    fs::create_directory(dir / "out");
    run_commands(book, dir / "out");
    for (const ProgramRun& r : kRuns) {
      const auto before = book_files(book);
      SystemRun run(book);
      int status = -1;
      EXPECT_NO_THROW(status = run.run(r.keys, r.program)) << r.program << " " << r.keys;
      EXPECT_GE(status, 0) << r.program << " " << r.keys;
      if (shows(run, "NOTHING WAS CHANGED")) {
        EXPECT_EQ(book_files(book), before) << r.program << " " << r.keys;
      }
    }
  }
}

}  // namespace
}  // namespace qb::test
