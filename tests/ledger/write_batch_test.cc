#include "ledger/write_batch.h"

#include <gtest/gtest.h>

#include <map>

#include "machine/dos_error.h"
#include "machine/machine.h"
#include "support/temp_dir.h"

namespace qb::ledger {
namespace {

class WriteBatchTest : public ::testing::Test {
 protected:
  WriteBatchTest() {
    m.dos.map_drive('A', dir.path());
    auto f = m.dos.open_record("A:BAL.ACT", 4);
    f->write(1, {1, 1, 1, 1});
    f->write(2, {2, 2, 2, 2});
    auto t = m.dos.open_output("A:DIR.JRN");
    t->write_line(" 1 ");
    t->close();
  }
  machine::RecordFile& file(const std::string& name, int length) {
    auto& f = open_[name];
    if (!f) f = m.dos.open_record(name, length);
    return *f;
  }
  BatchWriter writer() {
    return BatchWriter(
        m.dos, "A:POSTING.JRN", [this](const std::string& n, int l) -> machine::RecordFile& { return file(n, l); },
        [](const std::function<void()>& write) { write(); });
  }
  WriteBatch sample() {
    WriteBatch b;
    b.put_record("A:BAL.ACT", 4, 3, {3, 3, 3, 3});
    b.put_record("A:BAL.ACT", 4, 1, {9, 9, 9, 9});
    b.put_record("A:BAL.ACT", 4, 2, {8, 8, 8, 8});
    b.put_text("A:DIR.JRN", " 2 \r\n");
    return b;
  }
  std::string dir_text() { return m.dos.open_input("A:DIR.JRN")->read_rest(); }
  test::TempDir dir;
  machine::Machine m;
  std::map<std::string, std::unique_ptr<machine::RecordFile>> open_;
};

TEST_F(WriteBatchTest, CommitWritesEverythingAndLeavesNoIntent) {
  writer().commit(sample());
  EXPECT_EQ(file("A:BAL.ACT", 4).read(1), (machine::Bytes{9, 9, 9, 9}));
  EXPECT_EQ(file("A:BAL.ACT", 4).read(3), (machine::Bytes{3, 3, 3, 3}));
  EXPECT_EQ(dir_text(), " 2 \r\n");
  EXPECT_FALSE(m.dos.exists("A:POSTING.JRN"));
}

TEST_F(WriteBatchTest, AFullDiskAtAnyStepPutsEverythingBack) {
  for (long n = 1; n < 20; ++n) {
    m.faults.clear();
    m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    bool failed = false;
    try {
      writer().commit(sample());
    } catch (const machine::DosError& e) {
      failed = true;
      EXPECT_EQ(e.code(), machine::dos_code::kDiskFull);
    }
    m.faults.clear();
    if (!failed) break;  // past the last write: the batch went through
    SCOPED_TRACE(n);
    EXPECT_EQ(file("A:BAL.ACT", 4).read(1), (machine::Bytes{1, 1, 1, 1}));
    EXPECT_EQ(file("A:BAL.ACT", 4).read(2), (machine::Bytes{2, 2, 2, 2}));
    EXPECT_EQ(dir_text(), " 1 \r\n");
    EXPECT_FALSE(m.dos.exists("A:POSTING.JRN"));
  }
}

TEST_F(WriteBatchTest, RecoveryFinishesABatchAnInterruptedRunLeftBehind) {
  // The run died after the intent and one record were written.
  auto out = m.dos.open_output("A:POSTING.JRN");
  out->write(sample().serialise());
  out->close();
  file("A:BAL.ACT", 4).write(3, {3, 3, 3, 3});
  EXPECT_TRUE(writer().recover());
  EXPECT_EQ(file("A:BAL.ACT", 4).read(2), (machine::Bytes{8, 8, 8, 8}));
  EXPECT_EQ(dir_text(), " 2 \r\n");
  EXPECT_FALSE(writer().recover());

  // A damaged intent is dropped without touching anything.
  std::string bad = sample().serialise();
  bad[30] ^= 0x55;
  auto out2 = m.dos.open_output("A:POSTING.JRN");
  out2->write(bad);
  out2->close();
  file("A:BAL.ACT", 4).write(2, {2, 2, 2, 2});
  EXPECT_TRUE(writer().recover());
  EXPECT_EQ(file("A:BAL.ACT", 4).read(2), (machine::Bytes{2, 2, 2, 2}));
}

// A cut is part of the batch: applied after the records, finished by the recovery, and
// undone (a short last record included) when a later step fails.
TEST_F(WriteBatchTest, ACutTakesRecordsOffAsPartOfTheBatch) {
  file("A:BAL.ACT", 4).write(3, {3, 3, 3, 3});
  WriteBatch cut;
  cut.put_record("A:BAL.ACT", 4, 1, {7, 7, 7, 7});
  cut.cut_file("A:BAL.ACT", 4, 1);
  cut.put_text("A:DIR.JRN", " 2 \r\n");
  auto parsed = WriteBatch::parse(cut.serialise());
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->cuts().size(), 1u);
  EXPECT_EQ(parsed->cuts()[0].records, 1);

  writer().commit(cut);
  EXPECT_EQ(file("A:BAL.ACT", 4).byte_size(), 4);
  EXPECT_EQ(file("A:BAL.ACT", 4).read(1), (machine::Bytes{7, 7, 7, 7}));

  // Killed after the cut: the recovery applies the batch again and the file stays cut.
  auto out = m.dos.open_output("A:POSTING.JRN");
  out->write(cut.serialise());
  out->close();
  EXPECT_TRUE(writer().recover());
  EXPECT_EQ(file("A:BAL.ACT", 4).byte_size(), 4);
}

TEST_F(WriteBatchTest, AFailedBatchPutsWhatItsCutTookOffBack) {
  file("A:BAL.ACT", 4).write(3, {3, 3, 3, 3});
  file("A:BAL.ACT", 4).truncate(10);  // a short last record: two bytes of record 3
  WriteBatch cut;
  cut.put_record("A:BAL.ACT", 4, 1, {7, 7, 7, 7});
  cut.cut_file("A:BAL.ACT", 4, 1);
  int failures = 0;
  for (long n = 1; n < 40; ++n) {
    m.faults.fail_nth(n, machine::dos_code::kDiskFull);
    bool failed = false;
    try {
      writer().commit(cut);
    } catch (const machine::DosError&) {
      failed = true;
    }
    m.faults.clear();
    if (!failed) break;
    ++failures;
    SCOPED_TRACE(n);
    EXPECT_EQ(file("A:BAL.ACT", 4).byte_size(), 10);
    EXPECT_EQ(file("A:BAL.ACT", 4).read(1), (machine::Bytes{1, 1, 1, 1}));
    EXPECT_EQ(file("A:BAL.ACT", 4).read(2), (machine::Bytes{2, 2, 2, 2}));
    EXPECT_EQ(file("A:BAL.ACT", 4).read(3), (machine::Bytes{3, 3, 0, 0}));
  }
  EXPECT_GT(failures, 4);
  EXPECT_EQ(file("A:BAL.ACT", 4).byte_size(), 4);
}

}  // namespace
}  // namespace qb::ledger
