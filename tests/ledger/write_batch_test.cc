#include "ledger/write_batch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <variant>

#include "ledger/damage.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "support/power_loss.h"
#include "support/temp_dir.h"

namespace qb::ledger {
namespace {

namespace fs = std::filesystem;
using machine::FileOp;

constexpr int kBalance = 118;  // CACBAL.ACT
machine::Bytes rec(std::uint8_t v) { return machine::Bytes(kBalance, v); }
std::string raw(std::uint8_t v) { return std::string(kBalance, static_cast<char>(v)); }

// A log entry spelled out byte by byte, for entries our own encoder would never write.
std::string le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string blob(const std::string& b) { return le32(static_cast<std::uint32_t>(b.size())) + b; }
std::string entry_of(const std::string& body) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
  std::string sum;
  for (int i = 0; i < 8; ++i) sum += static_cast<char>((h >> (8 * i)) & 0xFF);
  return "QUILLBOOK BATCH 2\n" + le32(static_cast<std::uint32_t>(body.size())) +
         le32(~static_cast<std::uint32_t>(body.size())) + body + sum + "END\n";
}
// One record, no texts.
std::string record_entry(const std::string& file, std::uint32_t length, std::uint32_t record, const std::string& bytes) {
  return entry_of(le32(1) + blob(file) + le32(length) + le32(record) + blob(bytes) + le32(0));
}
std::string text_entry(const std::string& file, const std::string& content) {
  return entry_of(le32(0) + le32(1) + blob(file) + blob(content));
}

// A small book: the files a batch writes, as a new book holds them, and an empty log.
class WriteBatchTest : public ::testing::Test {
 protected:
  WriteBatchTest() {
    m.dos.map_drive('A', dir.path());
    put("CACBAL.ACT", raw(1) + raw(2));
    put("MONTH.JRN", " 1 \r\n 26 \r\n");
    put("MASTER.JRN", std::string(49, '\0'));
    put("POSTING.JRN", "");
  }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string bytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) out[e.path().filename().string()] = bytes(e.path().filename().string());
    return out;
  }
  std::unique_ptr<BatchWriter> open() { return open_book(m.dos, Drives{}, unguarded); }
  // A start: true when it finished a batch.
  bool recover() { return BatchWriter(m.dos, Drives{}, unguarded).recover(); }
  // Extends CACBAL.ACT, writes over both its records and rewrites MONTH.JRN shorter.
  static WriteBatch sample() {
    WriteBatch b;
    b.put_record("A:CACBAL.ACT", kBalance, 3, rec(3));
    b.put_record("A:CACBAL.ACT", kBalance, 1, rec(9));
    b.put_record("A:CACBAL.ACT", kBalance, 2, rec(8));
    b.put_text("A:MONTH.JRN", " 2 \r\n");
    return b;
  }
  static WriteBatch one(long record, std::uint8_t v, const std::string& month) {
    WriteBatch b;
    b.put_record("A:CACBAL.ACT", kBalance, record, rec(v));
    b.put_text("A:MONTH.JRN", month);
    return b;
  }
  test::TempDir dir;
  machine::Machine m;
};

TEST_F(WriteBatchTest, ABatchIsLoggedWithOneSyncWaitAndTheCheckpointRetiresTheLog) {
  auto writer = open();
  long waits = m.sync.waits();
  writer->commit(sample());
  EXPECT_EQ(m.sync.waits() - waits, 1);  // the log entry, nothing else
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(9) + raw(8) + raw(3));
  EXPECT_EQ(bytes("MONTH.JRN"), " 2 \r\n");  // written in place and cut
  writer->commit(one(1, 7, " 3 \r\n"));
  IntentLog log = parse_intent_log(bytes("POSTING.JRN"));
  ASSERT_EQ(log.batches.size(), 2u);  // every batch since the last checkpoint
  EXPECT_EQ(log.batches[1].records()[0].bytes, rec(7));

  waits = m.sync.waits();
  writer->checkpoint();
  EXPECT_EQ(m.sync.waits() - waits, 3);  // CACBAL.ACT, MONTH.JRN, the log
  EXPECT_TRUE(fs::exists(dir / "POSTING.JRN"));
  EXPECT_EQ(bytes("POSTING.JRN"), "");  // kept, empty: retired
  EXPECT_FALSE(recover());
}

TEST_F(WriteBatchTest, RecordsThatHoldTheirBytesAreLeftOut) {
  auto writer = open();
  long waits = m.sync.waits();
  WriteBatch same;
  same.put_record("A:CACBAL.ACT", kBalance, 2, rec(2));
  same.put_text("A:MONTH.JRN", " 1 \r\n 26 \r\n");
  writer->commit(same);
  EXPECT_EQ(m.sync.waits(), waits);
  EXPECT_EQ(bytes("POSTING.JRN"), "");
  // A zero record past the end is new all the same: the file must grow.
  WriteBatch zeros;
  zeros.put_record("A:MASTER.JRN", 49, 2, machine::Bytes(49, 0));
  writer->commit(zeros);
  EXPECT_EQ(bytes("MASTER.JRN"), std::string(98, '\0'));
}

// The records a batch replaces are read in one joined run a file (none the caller read
// itself), and each file is written in runs of consecutive records, a record put twice
// with its last bytes.
TEST_F(WriteBatchTest, EachFileIsReadOnceAndWrittenInRunsOfConsecutiveRecords) {
  put("CACBAL.ACT", raw(1) + raw(2) + raw(3) + raw(4) + raw(5));
  auto writer = open();
  WriteBatch b;
  b.put_record("A:CACBAL.ACT", kBalance, 5, rec(15));
  b.put_record("A:CACBAL.ACT", kBalance, 1, rec(11));
  b.put_record("A:CACBAL.ACT", kBalance, 2, rec(12));
  b.put_record("A:CACBAL.ACT", kBalance, 1, rec(21));
  b.put_record("A:CACBAL.ACT", kBalance, 6, rec(16));
  b.put_record("A:MASTER.JRN", 49, 1, machine::Bytes(49, 7), machine::Bytes(49, 0));
  std::map<std::pair<FileOp, std::string>, int> ops;
  m.faults.set_trap([&](FileOp op, std::string_view file) { ++ops[{op, std::string(file)}]; });
  writer->commit(b);
  m.faults.set_trap(nullptr);
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(21) + raw(12) + raw(3) + raw(4) + raw(15) + raw(16));
  EXPECT_EQ(bytes("MASTER.JRN"), std::string(49, '\x07'));
  EXPECT_EQ((ops[{FileOp::Read, "CACBAL.ACT"}]), 1);  // records 1, 2 and 5 in one read
  EXPECT_EQ((ops[{FileOp::Write, "CACBAL.ACT"}]), 2);  // 1-2 and 5-6
  EXPECT_EQ((ops[{FileOp::Read, "MASTER.JRN"}]), 0);   // as the caller read it
  EXPECT_EQ((ops[{FileOp::Write, "MASTER.JRN"}]), 1);
  // The log holds the batch as put, in its order.
  IntentLog log = parse_intent_log(bytes("POSTING.JRN"));
  ASSERT_EQ(log.batches.size(), 1u);
  ASSERT_EQ(log.batches[0].records().size(), 6u);
  EXPECT_EQ(log.batches[0].records()[3].bytes, rec(21));
}

TEST_F(WriteBatchTest, CommitsOnAverageAtMostTwoSyncWaitsABatch) {
  auto writer = open();
  long waits = m.sync.waits();
  const int batches = 60;
  for (int i = 0; i < batches; ++i) {
    WriteBatch b = one(1 + i % 2, static_cast<std::uint8_t>(i), " " + std::to_string(i) + " \r\n");
    b.put_record("A:MASTER.JRN", 49, 1, machine::Bytes(49, static_cast<std::uint8_t>(i + 1)));
    writer->commit(b);
  }
  writer->checkpoint();
  EXPECT_LE(m.sync.waits() - waits, 2 * batches);
  EXPECT_GE(m.sync.waits() - waits, batches);
}

TEST_F(WriteBatchTest, AFailureAtAnyStepPutsEverythingBackBeforeItIsReported) {
  const auto before = files();
  int failures = 0;
  for (long n = 1; n < 40; ++n) {
    auto writer = open();
    m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    bool failed = false;
    try {
      writer->commit(sample());
    } catch (const machine::DosError& e) {
      failed = true;
      EXPECT_EQ(e.code(), machine::dos_code::kDiskFull);
    }
    m.faults.clear();
    if (!failed) break;  // past the last write: the batch went through
    ++failures;
    SCOPED_TRACE(n);
    EXPECT_EQ(files(), before);  // the log cut back too: nothing to finish at the next start
  }
  EXPECT_GT(failures, 5);
}

TEST_F(WriteBatchTest, AFullDiskNeedsNoRoomToPutBack) {
  const auto before = files();
  struct Case {
    const char* what;
    const char* full_at;  // the disk fills up at the first write of this file
  };
  for (const Case& c : {Case{"the log cannot grow", "POSTING.JRN"}, Case{"the balances cannot grow", "CACBAL.ACT"}}) {
    SCOPED_TRACE(c.what);
    auto writer = open();
    m.faults.set_trap([&](FileOp op, std::string_view file) {
      if (op == FileOp::Write && file == c.full_at) m.faults.set_disk_full(true);
    });
    EXPECT_THROW(writer->commit(sample()), machine::DosError);
    m.faults.clear();
    EXPECT_EQ(files(), before);
  }
}

// A file that can be written neither forward nor back: the batch stays in the log, the
// writer says so, and the next start finishes it.
TEST_F(WriteBatchTest, ABatchThatCanBeNeitherPutBackNorFinishedIsLeftToTheNextStart) {
  auto writer = open();
  m.faults.fail_on("MONTH.JRN", FileOp::Write, machine::dos_code::kMediaError);
  EXPECT_THROW(writer->commit(sample()), BatchPending);
  m.faults.clear();
  EXPECT_TRUE(recover());
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(9) + raw(8) + raw(3));
  EXPECT_EQ(bytes("MONTH.JRN"), " 2 \r\n");
}

TEST_F(WriteBatchTest, AMissingFileIsDamageAndNeverCreated) {
  fs::remove(dir / "MONTH.JRN");
  const auto before = files();
  auto writer = open();
  EXPECT_THROW(writer->commit(sample()), LedgerDamage);
  EXPECT_EQ(files(), before);
}

TEST_F(WriteBatchTest, ABookWithoutALogGetsOneAtTheFirstCommit) {
  fs::remove(dir / "POSTING.JRN");
  auto writer = open();
  long waits = m.sync.waits();
  writer->commit(sample());
  EXPECT_EQ(m.sync.waits() - waits, 2);  // the new name in the folder, then the entry
  EXPECT_EQ(parse_intent_log(bytes("POSTING.JRN")).batches.size(), 1u);
}

TEST_F(WriteBatchTest, RecoveryFinishesEveryBatchTheLogHolds) {
  // A run died after logging two batches, with only part of the first applied. The second
  // holds the byte 0x1A, the text reader's end-of-file mark.
  put("POSTING.JRN", sample().serialise() + one(1, 0x1A, " 3 \r\n").serialise());
  put("CACBAL.ACT", raw(1) + raw(2) + raw(3));
  EXPECT_TRUE(recover());
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(0x1A) + raw(8) + raw(3));
  EXPECT_EQ(bytes("MONTH.JRN"), " 3 \r\n");
  EXPECT_EQ(bytes("POSTING.JRN"), "");

  // The single intent of an older release: the same body without its size.
  std::string entry = one(2, 0x1A, " 4 \r\n").serialise();
  put("POSTING.JRN", "QUILLBOOK BATCH 1\n" + entry.substr(std::string("QUILLBOOK BATCH 2\n").size() + 8));
  EXPECT_TRUE(recover());
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(0x1A) + raw(0x1A) + raw(3));
  EXPECT_EQ(bytes("MONTH.JRN"), " 4 \r\n");
}

TEST_F(WriteBatchTest, AnEntryCutShortAtTheEndIsLeftOut) {
  const std::string first = one(1, 5, " 5 \r\n").serialise();
  const std::string second = one(2, 6, " 6 \r\n").serialise();
  for (const std::string& tail : {second.substr(0, 10), second.substr(0, 30), second.substr(0, second.size() - 1),
                                  std::string(300, '\0')}) {
    put("CACBAL.ACT", raw(1) + raw(2));
    put("POSTING.JRN", first + tail);
    EXPECT_TRUE(recover());
    EXPECT_EQ(bytes("CACBAL.ACT"), raw(5) + raw(2));  // the whole entry only
    EXPECT_EQ(bytes("POSTING.JRN"), "");
  }
}

TEST_F(WriteBatchTest, ALogThatCannotBeReadOrDoesNotFitTheBookIsKeptAndNothingApplied) {
  const std::string good = one(1, 5, " 5 \r\n").serialise();
  std::string bad_sum = good;
  bad_sum[40] ^= 0x55;
  std::string bad_size = good;
  bad_size[18] ^= 0x01;  // the body size no longer matches its complement
  struct Case {
    const char* what;
    std::string log;
  };
  const std::vector<Case> cases{
      {"checksum", bad_sum},
      {"damaged size", bad_size},
      {"no batch mark", "QUILLBOOK BATCH 9\n" + good.substr(18)},
      {"damage before a whole entry", bad_sum + good},
      {"damage between whole entries", good + bad_sum + good},
      {"bytes after the end mark", good + good.substr(0, 18) + "garbage garbage garbage"},
      {"unknown file", record_entry("A:EVIL.TXT", kBalance, 1, raw(5))},
      {"a path outside the book", record_entry("A:../CACBAL.ACT", kBalance, 1, raw(5))},
      {"another drive", record_entry("B:CACBAL.ACT", kBalance, 1, raw(5))},
      {"record length 0", record_entry("A:CACBAL.ACT", 0, 1, "")},
      {"record length -1", record_entry("A:CACBAL.ACT", 0xFFFFFFFFu, 1, raw(5))},
      {"record length not the file's", record_entry("A:CACBAL.ACT", 100, 1, std::string(100, 'x'))},
      {"record 0", record_entry("A:CACBAL.ACT", kBalance, 0, raw(5))},
      {"a huge record number", record_entry("A:CACBAL.ACT", kBalance, 0x7FFFFFFF, raw(5))},
      {"a record past the end of the file", record_entry("A:CACBAL.ACT", kBalance, 4, raw(5))},
      {"a text for a record file", text_entry("A:CACBAL.ACT", "x")},
      {"a record for a text file", record_entry("A:MONTH.JRN", 1, 1, "x")},
      {"a file the book lacks", record_entry("A:NAMES1.ACT", 30, 1, std::string(30, ' '))},
      {"a text far too long", text_entry("A:MONTH.JRN", std::string(1 << 20, ' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("POSTING.JRN", c.log);
    const auto before = files();
    try {
      open();
      ADD_FAILURE() << "recovered";
    } catch (const LedgerDamage& damage) {
      EXPECT_EQ(damage.file(), "POSTING.JRN");
    }
    EXPECT_EQ(files(), before);
  }
}

// A batch parsed back is the batch written; a parse never trusts a field it cannot check.
TEST(WriteBatchFormat, ParsesWhatItWritesAndRefusesEveryCutOfIt) {
  WriteBatch b;
  b.put_record("A:LINE.JRN", 8, 12, {0x1A, 0xFF, 0, 0x0D});
  b.put_text("A:MONTH.JRN", std::string("\x1A\r\n", 3));
  std::string entry = b.serialise();
  auto back = WriteBatch::parse(entry);
  ASSERT_TRUE(std::holds_alternative<WriteBatch>(back));
  const WriteBatch& got = std::get<WriteBatch>(back);
  ASSERT_EQ(got.records().size(), 1u);
  EXPECT_EQ(got.records()[0].bytes, (machine::Bytes{0x1A, 0xFF, 0, 0x0D, 0, 0, 0, 0}));
  EXPECT_EQ(got.texts()[0].content, std::string("\x1A\r\n", 3));
  for (std::size_t n = 0; n < entry.size(); ++n)
    EXPECT_TRUE(std::holds_alternative<std::string>(WriteBatch::parse(entry.substr(0, n)))) << n;
}

// The durability claim, tested rather than believed: the power fails, or the run is killed,
// at each write and sync of four batches and their checkpoint; the next start finds the
// book as it was after a whole number of batches, and at least all the commits that had
// returned.
TEST_F(WriteBatchTest, APowerLossOrAKillAtAnyMomentKeepsWholeBatchesAndEveryCommitThatReturned) {
  struct Crash {};
  const std::vector<WriteBatch> batches{sample(), one(1, 4, " 4 \r\n"), one(4, 5, " 5 \r\n 5 \r\n"), one(2, 6, "6\r\n")};
  const auto initial = files();
  // Each state the book may be found in, without the log.
  std::vector<std::map<std::string, std::string>> states;
  auto without_log = [](std::map<std::string, std::string> f) {
    f.erase("POSTING.JRN");
    return f;
  };
  {
    auto writer = open();
    states.push_back(without_log(files()));
    for (const auto& b : batches) {
      writer->commit(b);
      states.push_back(without_log(files()));
    }
  }
  for (bool power_loss : {true, false}) {
    for (int at = 1;; ++at) {
      for (const auto& [name, content] : initial) put(name, content);
      machine::Machine run;
      run.dos.map_drive('A', dir.path());
      test::PowerLoss loss(run, dir.path());
      int points = 0, returned = 0;
      run.faults.set_trap([&](FileOp op, std::string_view) {
        if ((op == FileOp::Write || op == FileOp::Truncate || op == FileOp::Sync) && ++points == at) {
          if (power_loss) loss.cut_power();
          throw Crash{};
        }
      });
      bool crashed = false;
      try {
        auto writer = open_book(run.dos, Drives{}, unguarded);
        for (const auto& b : batches) {
          writer->commit(b);
          ++returned;
        }
        writer->checkpoint();
      } catch (const Crash&) {
        crashed = true;
      }
      run.faults.clear();
      if (!crashed) break;
      SCOPED_TRACE(std::string(power_loss ? "power lost" : "killed") + " at write or sync " + std::to_string(at));
      recover();
      auto found = without_log(files());
      int state = -1;
      for (std::size_t s = 0; s < states.size(); ++s)
        if (states[s] == found) state = static_cast<int>(s);
      EXPECT_GE(state, returned) << "a whole number of batches, every one that returned";
      EXPECT_LE(state, returned + 1);
      EXPECT_EQ(bytes("POSTING.JRN"), "");
    }
  }
}

// A cut is part of the batch: applied after the records, logged with them, and finished by
// the recovery.
TEST_F(WriteBatchTest, ACutTakesRecordsOffAsPartOfTheBatch) {
  put("CACBAL.ACT", raw(1) + raw(2) + raw(3));
  WriteBatch cut;
  cut.put_record("A:CACBAL.ACT", kBalance, 1, rec(7));
  cut.cut_file("A:CACBAL.ACT", kBalance, 1);
  cut.put_text("A:MONTH.JRN", " 2 \r\n");
  auto parsed = WriteBatch::parse(cut.serialise());
  ASSERT_TRUE(std::holds_alternative<WriteBatch>(parsed)) << std::get<std::string>(parsed);
  ASSERT_EQ(std::get<WriteBatch>(parsed).cuts().size(), 1u);
  EXPECT_EQ(std::get<WriteBatch>(parsed).cuts()[0].records, 1);

  const auto before = files();
  open()->commit(cut);
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(7));

  // Killed once the entry was in the log: the next start applies the batch, cut included.
  for (const auto& [name, content] : before) put(name, content);
  put("POSTING.JRN", cut.serialise());
  EXPECT_TRUE(recover());
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(7));
  EXPECT_EQ(bytes("MONTH.JRN"), " 2 \r\n");
  EXPECT_EQ(bytes("POSTING.JRN"), "");
}

// A failure after the cut puts back what it took off, a short last record exactly.
TEST_F(WriteBatchTest, AFailedBatchPutsWhatItsCutTookOffBack) {
  put("CACBAL.ACT", raw(1) + raw(2) + raw(3).substr(0, 60));
  WriteBatch cut;
  cut.put_record("A:CACBAL.ACT", kBalance, 1, rec(7));
  cut.cut_file("A:CACBAL.ACT", kBalance, 1);
  const auto before = files();
  int failures = 0;
  for (long n = 1; n < 40; ++n) {
    auto writer = open();
    m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    bool failed = false;
    try {
      writer->commit(cut);
    } catch (const machine::DosError&) {
      failed = true;
    }
    m.faults.clear();
    if (!failed) break;
    ++failures;
    SCOPED_TRACE(n);
    EXPECT_EQ(files(), before);
  }
  EXPECT_GT(failures, 2);
  EXPECT_EQ(bytes("CACBAL.ACT"), raw(7));
}

// A cut of a file no batch may write, or with the wrong record length, is refused whole.
TEST_F(WriteBatchTest, ACutThatDoesNotFitTheBookIsRefused) {
  for (const auto& [file, length] : {std::pair<std::string, int>{"A:NOTES.TXT", kBalance}, {"A:CACBAL.ACT", 4}}) {
    SCOPED_TRACE(file);
    WriteBatch cut;
    cut.cut_file(file, length, 0);
    const auto before = files();
    EXPECT_THROW(open()->commit(cut), std::logic_error);
    EXPECT_EQ(files(), before);
  }
}

}  // namespace
}  // namespace qb::ledger
