#pragma once
// Writes that must land together — the records, text files and file cuts of one posting, or
// of any other change to the book — durable and all or nothing. A batch applies its records
// first, in the order put, then its texts, then its cuts.
//
// The log is one file, POSTING.JRN on the journal drive, kept and reused: a redo log of whole
// record images. A batch is appended to it as one entry and synced (one sync wait) before any
// of its records is written; from then on the batch is on file. Its records and texts are
// then written in place. At a checkpoint the data files written since the last one are
// synced, then the log is cut to nothing and synced: an empty log is a retired one. Commit
// checkpoints by itself once the log holds twice as many batches as the checkpoint costs
// sync waits, so a batch costs on average at most one and a half.
//
// A program that opens the book first finishes what the log holds (open_book.h): every
// batch in it is written again — whole images make that harmless — and the log retires. A
// log that cannot be read, or that names a file, record or record length the book does not
// have, is damage: nothing of it is applied and nothing is removed. Only the last entry may
// end early: a run that died while appending it, before the entry was synced and so before
// any of it was applied; it is left out.
//
// A write that fails (a full disk) before the batch is applied whole puts back what was
// written, from images kept in memory, and cuts the log back — none of which needs free
// space — before the guard sees the failure. So when the program reports a failure, nothing
// of the batch is on file, now or at the next start.
//
// A log entry (integers little-endian; a blob is a u32 size and its bytes):
//   "QUILLBOOK BATCH 2\n"  u32 body size  u32 its complement  body  u64 FNV-1a of the body
//   "END\n"
//   body: u32 record count, each record: blob file, u32 record length, u32 record number,
//         blob bytes (exactly the record length); u32 text count, each text: blob file,
//         blob content (the whole file); then, only when the batch cuts files, u32 cut
//         count, each cut: blob file, u32 record length, u32 records kept.
// An intent of an older release ("QUILLBOOK BATCH 1\n", the same body without its size,
// one batch filling the file) is read too.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ledger/files.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kIntentFile = "POSTING.JRN";

struct BatchRecord {
  std::string file;  // a DOS name with its drive, "A:CACBAL.ACT"
  int record_length = 0;
  long record = 0;
  machine::Bytes bytes;
  // The record as its caller has just read it from the file, when it has: the writer then
  // need not read it again to see what changes. Not part of the log.
  std::optional<machine::Bytes> now;
};

struct BatchText {
  std::string file;
  std::string content;  // the whole file
};

// A record file cut back to its first `records` records (a file already that short is left
// as it is): what removing an account or a name, or starting a new year, leaves shorter.
struct BatchCut {
  std::string file;
  int record_length = 0;
  long records = 0;
};

class WriteBatch {
 public:
  void put_record(std::string file, int record_length, long record, machine::Bytes bytes,
                  std::optional<machine::Bytes> now = std::nullopt);
  void put_text(std::string file, std::string content);
  void cut_file(std::string file, int record_length, long records);
  bool empty() const { return records_.empty() && texts_.empty() && cuts_.empty(); }
  const std::vector<BatchRecord>& records() const { return records_; }
  const std::vector<BatchText>& texts() const { return texts_; }
  const std::vector<BatchCut>& cuts() const { return cuts_; }

  // The log entry that holds the batch.
  std::string serialise() const;
  // The batch one log entry holds (exactly these bytes), or why they hold none.
  static std::variant<WriteBatch, std::string> parse(std::string_view entry);

 private:
  std::vector<BatchRecord> records_;  // applied in this order, before the texts
  std::vector<BatchText> texts_;
  std::vector<BatchCut> cuts_;  // applied last
};

// What a log holds: the batches of its entries, in order.
struct IntentLog {
  std::vector<WriteBatch> batches;
  std::string damage;      // why the log cannot be trusted; empty when it reads cleanly
  bool cut_short = false;  // the last entry ends early: its append was interrupted
};
IntentLog parse_intent_log(std::string_view bytes);

// File sizes in bytes by full name ("A:MASTER.JRN").
using FileSizes = std::map<std::string, long long>;
// A file's size in bytes, -1 when it is missing.
using SizeOf = std::function<long long(const std::string& file)>;
// Why `batch` cannot be applied to the book on `drives`, or empty when it can: every file
// one a batch may write (book_files.h), named with its own drive, present, and written with
// its record length; every record number from 1 to the file's highest and none past the
// file's end at that point (a file never gets a hole); every text within its size.
// `size_of` is asked only about files of the table. `sizes` carries the sizes the batches
// before this one leave (start from an empty map) and is advanced past this one.
std::string batch_misfit(const WriteBatch& batch, const Drives& drives, FileSizes& sizes, const SizeOf& size_of);

// A batch that failed and could be neither put back nor finished: it stays in the log and
// the next start finishes it.
class BatchPending : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BatchWriter {
 public:
  // Runs one write under the program's error handling; it may retry, or throw to abandon.
  // REQUIRES: it either runs `write` to its end or throws.
  using Guard = std::function<void(const std::function<void()>& write)>;

  // The writer of the book on `drives`. REQUIRES: recover() before the first commit
  // (open_book() does both).
  BatchWriter(machine::Dos& dos, const Drives& drives, Guard guard);
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  // Writes the batch as a whole, under the guard; records that already hold their bytes
  // are left out, and a batch with nothing new writes nothing. A failure the guard gives up
  // on has put everything back (see above). LedgerDamage when a file of the batch is
  // missing (nothing written); std::logic_error for a batch that does not fit the book.
  void commit(const WriteBatch& batch);
  // Finishes what an interrupted run left in the log and retires it; true when a batch was
  // finished. DosError passes on (the caller guards it; it may run again); LedgerDamage
  // names the log when it cannot be read or does not fit the book.
  bool recover();
  // Makes every committed batch durable in the data files and retires the log. Programs
  // call it at the end of a function and before they end; DosError passes on.
  void checkpoint();
  // The record file the batches write through, for reading what a batch will replace.
  machine::RecordFile& file(const std::string& name, int record_length);
  // Batches in the log since the last checkpoint.
  int batches_in_log() const { return log_batches_; }

 private:
  // What the files of a batch held when its commit began: each file's size, the records
  // of the batch inside those sizes (read in joined runs), the texts.
  struct Before {
    std::map<std::string, long long> sizes;
    std::map<std::pair<std::string, long>, machine::Bytes> records;
    std::map<std::string, std::string> texts;
  };
  struct Undo {
    std::vector<BatchRecord> images;         // records as they were, inside the old sizes
    std::vector<BatchText> texts;            // texts as they were
    std::map<std::string, long long> sizes;  // each file's size before the batch
  };

  machine::RecordFile& open_file(const std::string& name);
  long long size_of(const std::string& name);
  void check_fits(const WriteBatch& batch, Before& before);
  void read_before(const WriteBatch& batch, Before& before);
  WriteBatch changed_part(const WriteBatch& batch, Before& before);
  void write_whole(const WriteBatch& batch);
  void append_to_log(const WriteBatch& changes);
  // Writes the batch's records file by file, each file's in runs of consecutive records
  // (one write a run; a record put twice gets its last bytes), then its texts, then its cuts.
  // With `undo`, what they replace is kept there first, from `before` where it was read.
  void apply(const WriteBatch& batch, Undo* undo, const Before* before = nullptr);
  void put_back(const Undo& undo);
  void cut_log(long long size);
  // After a failure: puts back what was written and takes the entry out of the log (false),
  // or, when that fails, finishes the batch (true); BatchPending when neither works.
  bool abandon(const WriteBatch& changes, const Undo& undo, long long entry_at, int batches_before);
  void checkpoint_when_due();

  machine::Dos& dos_;
  Drives drives_;
  Guard guard_;
  std::string log_name_;
  std::map<std::string, std::unique_ptr<machine::RecordFile>> files_;
  std::unique_ptr<machine::RecordFile> log_;
  long long log_size_ = 0;
  int log_batches_ = 0;
  std::set<std::string> dirty_;  // data files written since the last checkpoint
  bool recovered_ = false;
};

}  // namespace qb::ledger
