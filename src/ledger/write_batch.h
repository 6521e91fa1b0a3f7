#pragma once
// Writes that must land together: the records, text files and file cuts of one change to
// the book (a posting, a name or account change). A batch is first written whole to an
// intent file, then applied, then the intent file is removed. If the program dies while a
// batch is applied, the next start finds the intent file and finishes the batch; if a write
// fails while it is applied (a full disk), what was written is put back as it was. So the
// book holds either the whole batch or none of it.
//
// A batch applies its records first, in the order put, then its texts, then its cuts.
// Applying it again gives the same files, so a batch finished twice does no harm.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos.h"

namespace qb::ledger {

struct BatchRecord {
  std::string file;  // a DOS name with its drive, "A:CACBAL.ACT"
  int record_length = 0;
  long record = 0;
  machine::Bytes bytes;
};

struct BatchText {
  std::string file;
  std::string content;  // the whole file
};

// A record file cut back to its first `records` records (a file already that short is
// left alone).
struct BatchCut {
  std::string file;
  int record_length = 0;
  long records = 0;
};

class WriteBatch {
 public:
  void put_record(std::string file, int record_length, long record, machine::Bytes bytes);
  void put_text(std::string file, std::string content);
  void cut_file(std::string file, int record_length, long records);
  bool empty() const { return records_.empty() && texts_.empty() && cuts_.empty(); }
  const std::vector<BatchRecord>& records() const { return records_; }
  const std::vector<BatchText>& texts() const { return texts_; }
  const std::vector<BatchCut>& cuts() const { return cuts_; }

  std::string serialise() const;
  // The batch an intent file holds, or nothing when the file is damaged or incomplete.
  static std::optional<WriteBatch> parse(const std::string& bytes);

 private:
  std::vector<BatchRecord> records_;  // applied in this order, before the texts
  std::vector<BatchText> texts_;
  std::vector<BatchCut> cuts_;        // applied last
};

class BatchWriter {
 public:
  // The record file to write through (a program keeps its files open).
  using FileProvider = std::function<machine::RecordFile&(const std::string& file, int record_length)>;
  // Runs one write under the program's error handling; it may retry, or throw to abandon.
  using Guard = std::function<void(const std::function<void()>& write)>;

  BatchWriter(machine::Dos& dos, std::string intent_file, FileProvider files, Guard guard);

  // Writes the batch as a whole. A failure that abandons it (the guard throws) restores
  // what was already written, removes the intent, and passes the failure on.
  void commit(const WriteBatch& batch);
  // Finishes a batch an interrupted run left behind; true when there was one.
  bool recover();
  // The record file the batches write through, for reading what a batch will replace.
  machine::RecordFile& file(const std::string& name, int record_length) { return files_(name, record_length); }

 private:
  // Writes the batch; with `undo`, first keeps what each write replaces and each file's size.
  void apply(const WriteBatch& batch, WriteBatch* undo, std::map<std::string, long long>* sizes);
  void write_text(const BatchText& text);
  void remove_intent();
  machine::Dos& dos_;
  std::string intent_file_;
  FileProvider files_;
  Guard guard_;
};

}  // namespace qb::ledger
