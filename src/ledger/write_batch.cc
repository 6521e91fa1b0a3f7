#include "ledger/write_batch.h"

#include <algorithm>
#include <utility>

#include "ledger/book_files.h"
#include "ledger/damage.h"
#include "ledger/record_spans.h"
#include "machine/dos_error.h"

namespace qb::ledger {
namespace {

// Commit checkpoints once the log holds this many batches per sync wait a checkpoint costs,
// or once it grows past kMaxLogBytes.
constexpr int kBatchesPerCheckpointWait = 2;
constexpr long long kMaxLogBytes = 1 << 20;

std::string base_name(const std::string& full) { return full.size() > 2 && full[1] == ':' ? full.substr(2) : full; }

}  // namespace

void WriteBatch::put_record(std::string file, int record_length, long record, machine::Bytes bytes,
                            std::optional<machine::Bytes> now) {
  bytes.resize(static_cast<std::size_t>(record_length), 0);
  if (now) now->resize(static_cast<std::size_t>(record_length), 0);
  records_.push_back(BatchRecord{std::move(file), record_length, record, std::move(bytes), std::move(now)});
}

void WriteBatch::put_text(std::string file, std::string content) {
  texts_.push_back(BatchText{std::move(file), std::move(content)});
}

void WriteBatch::cut_file(std::string file, int record_length, long records) {
  cuts_.push_back(BatchCut{std::move(file), record_length, records});
}

BatchWriter::BatchWriter(machine::Dos& dos, const Drives& drives, Guard guard)
    : dos_(dos), drives_(drives), guard_(std::move(guard)), log_name_(ledger_path(kIntentFile, Disk::Journal, drives)) {}

machine::RecordFile& BatchWriter::open_file(const std::string& name) {
  auto& f = files_[name];
  if (!f) {
    const BookFile* known = book_file(base_name(name));
    int length = known && known->record_length > 0 ? known->record_length : 1;
    f = open_ledger_file(dos_, name, length);
  }
  return *f;
}

machine::RecordFile& BatchWriter::file(const std::string& name, int record_length) {
  machine::RecordFile& f = open_file(name);
  if (f.record_length() != record_length)
    throw std::logic_error(name + " has records of " + std::to_string(f.record_length()) + " bytes, not " +
                           std::to_string(record_length));
  return f;
}

long long BatchWriter::size_of(const std::string& name) {
  if (!files_.count(name) && !dos_.exists(name)) return -1;
  return open_file(name).byte_size();
}

void BatchWriter::check_fits(const WriteBatch& batch, Before& before) {
  FileSizes sizes;
  std::string misfit = batch_misfit(batch, drives_, sizes, [&](const std::string& name) {
    open_file(name);  // a missing file is damage
    auto it = before.sizes.find(name);
    if (it == before.sizes.end()) it = before.sizes.emplace(name, size_of(name)).first;
    return it->second;
  });
  if (!misfit.empty()) throw std::logic_error("a batch that does not fit the book: " + misfit);
}

void BatchWriter::read_before(const WriteBatch& batch, Before& before) {
  // The records inside each file, in joined runs: one read a run. A record past the end
  // holds nothing yet.
  std::map<std::string, std::vector<RecordSpan>> inside;
  for (const auto& r : batch.records()) {
    if (static_cast<long long>(r.record) * r.record_length > before.sizes.at(r.file)) continue;
    const auto key = std::make_pair(r.file, r.record);
    if (r.now) before.records.emplace(key, *r.now);  // read by the caller
    else if (!before.records.count(key)) inside[r.file].push_back(RecordSpan{r.record, 1});
  }
  for (auto& [name, spans] : inside) {
    machine::RecordFile& f = open_file(name);
    const auto length = static_cast<std::size_t>(f.record_length());
    std::set<long> wanted;
    for (const RecordSpan& s : spans) wanted.insert(s.first);
    for (const RecordSpan& run : join_spans(spans, join_gap(f.record_length()))) {
      const machine::Bytes block = f.read_records(run.first, run.count);
      for (long n = run.first; n <= run.last(); ++n) {
        if (!wanted.count(n)) continue;
        auto at = block.begin() + static_cast<long>(static_cast<std::size_t>(n - run.first) * length);
        before.records[{name, n}] = machine::Bytes(at, at + static_cast<long>(length));
      }
    }
  }
  for (const auto& t : batch.texts()) {
    if (before.texts.count(t.file)) continue;
    const long long size = before.sizes.at(t.file);
    const machine::Bytes bytes = size > 0 ? open_file(t.file).read_records(1, static_cast<long>(size)) : machine::Bytes();
    before.texts[t.file] = std::string(bytes.begin(), bytes.end());
  }
}

WriteBatch BatchWriter::changed_part(const WriteBatch& batch, Before& before) {
  read_before(batch, before);
  WriteBatch changes;
  std::map<std::pair<std::string, long>, machine::Bytes> staged;  // written earlier in this batch
  std::map<std::string, std::string> staged_texts;
  for (const auto& r : batch.records()) {
    auto key = std::make_pair(r.file, r.record);
    auto it = staged.find(key);
    auto was = before.records.find(key);
    // A record past the end must be written even when it is all zeros: the file grows.
    const machine::Bytes* now = it != staged.end() ? &it->second : was != before.records.end() ? &was->second : nullptr;
    if (!now || *now != r.bytes) changes.put_record(r.file, r.record_length, r.record, r.bytes);
    staged[key] = r.bytes;
  }
  for (const auto& t : batch.texts()) {
    auto it = staged_texts.find(t.file);
    const std::string& now = it != staged_texts.end() ? it->second : before.texts.at(t.file);
    if (now != t.content) changes.put_text(t.file, t.content);
    staged_texts[t.file] = t.content;
  }
  std::map<std::string, long long> sizes = before.sizes;
  for (const auto& c : batch.cuts()) {
    auto size = sizes.emplace(c.file, 0);
    if (size.second) size.first->second = open_file(c.file).byte_size();
    long long extent = size.first->second;
    for (const auto& r : changes.records())
      if (r.file == c.file) extent = std::max(extent, static_cast<long long>(r.record) * r.record_length);
    const long long kept = static_cast<long long>(c.records) * c.record_length;
    if (extent > kept) changes.cut_file(c.file, c.record_length, c.records);
    size.first->second = std::min(extent, kept);
  }
  return changes;
}

void BatchWriter::apply(const WriteBatch& batch, Undo* undo, const Before* before) {
  std::set<std::pair<std::string, long>> kept;
  std::vector<std::string> files;                                       // in the order first put
  std::map<std::string, std::map<long, const machine::Bytes*>> images;  // each record's last bytes
  for (const auto& r : batch.records()) {
    auto& held = images[r.file];
    if (held.empty()) files.push_back(r.file);
    held[r.record] = &r.bytes;
    if (!undo) continue;
    machine::RecordFile& f = open_file(r.file);
    auto size = undo->sizes.emplace(r.file, 0);
    if (size.second) size.first->second = before ? before->sizes.at(r.file) : f.byte_size();
    bool inside = static_cast<long long>(r.record) * r.record_length <= size.first->second;
    if (!inside || !kept.insert({r.file, r.record}).second) continue;
    auto was = [&] {
      if (before)
        if (auto it = before->records.find({r.file, r.record}); it != before->records.end()) return it->second;
      return f.read(r.record);
    };
    undo->images.push_back(BatchRecord{r.file, r.record_length, r.record, was(), std::nullopt});
  }
  for (const std::string& name : files) {
    machine::RecordFile& f = open_file(name);
    const auto length = static_cast<long long>(f.record_length());
    dirty_.insert(name);
    const auto& held = images[name];
    for (auto it = held.begin(); it != held.end();) {
      // A run of consecutive records, written at once.
      const long first = it->first;
      std::string run;
      long next = first;
      for (; it != held.end() && it->first == next; ++it, ++next) run.append(it->second->begin(), it->second->end());
      f.write_at(static_cast<long long>(first - 1) * length, run);
    }
  }
  // Texts are written over in place; a text that shrinks is cut only once every write is
  // done, so that putting back never needs the file to grow again.
  std::map<std::string, long long> final_sizes;
  std::map<std::string, long long> longest;  // the longest text written over each file
  for (const auto& t : batch.texts()) {
    machine::RecordFile& f = open_file(t.file);
    if (undo && undo->sizes.emplace(t.file, before ? before->sizes.at(t.file) : f.byte_size()).second)
      undo->texts.push_back(BatchText{t.file, before ? before->texts.at(t.file) : f.read_all()});
    dirty_.insert(t.file);
    f.write_at(0, t.content);
    final_sizes[t.file] = static_cast<long long>(t.content.size());
    longest[t.file] = std::max(longest[t.file], static_cast<long long>(t.content.size()));
  }
  for (const auto& [name, size] : final_sizes) {
    machine::RecordFile& f = open_file(name);
    // The size the commit began with tells whether the text got shorter; without it, ask.
    const long long held = before ? std::max(before->sizes.at(name), longest[name]) : f.byte_size();
    if (held > size) f.truncate(size);
  }
  // What a cut takes off comes back from whole-record images; the size kept above puts a
  // short last record back exactly.
  for (const auto& c : batch.cuts()) {
    machine::RecordFile& f = open_file(c.file);
    const long long size = static_cast<long long>(c.records) * c.record_length;
    const long long held_bytes = f.byte_size();
    if (held_bytes <= size) continue;
    if (undo) {
      auto old = undo->sizes.emplace(c.file, held_bytes);
      const long held = static_cast<long>((old.first->second + c.record_length - 1) / c.record_length);
      for (long r = c.records + 1; r <= held; ++r)
        if (kept.insert({c.file, r}).second) undo->images.push_back(BatchRecord{c.file, c.record_length, r, f.read(r), std::nullopt});
    }
    dirty_.insert(c.file);
    f.truncate(size);
  }
}

void BatchWriter::put_back(const Undo& undo) {
  for (auto it = undo.images.rbegin(); it != undo.images.rend(); ++it) open_file(it->file).write(it->record, it->bytes);
  for (const auto& t : undo.texts) open_file(t.file).write_at(0, t.content);
  for (const auto& [name, size] : undo.sizes) {
    machine::RecordFile& f = open_file(name);
    if (f.byte_size() > size) f.truncate(size);
  }
  // On the disk before the entry leaves the log, so that a power loss cannot keep half
  // the batch without its redo.
  for (const auto& [name, size] : undo.sizes) open_file(name).sync();
}

void BatchWriter::cut_log(long long size) {
  if (!log_) return;
  log_->truncate(size);
  log_->sync();
}

void BatchWriter::append_to_log(const WriteBatch& changes) {
  if (!log_) log_ = dos_.open_record(log_name_, 1, machine::RecordOpen::kCreate);
  std::string entry = changes.serialise();
  log_->write_at(log_size_, entry);
  log_->sync();
  log_size_ += static_cast<long long>(entry.size());
  ++log_batches_;
}

bool BatchWriter::abandon(const WriteBatch& changes, const Undo& undo, long long entry_at, int batches_before) {
  try {
    put_back(undo);
    cut_log(entry_at);
    log_size_ = entry_at;
    log_batches_ = batches_before;
    return false;
  } catch (const machine::DosError&) {
    // The entry may still be in the log, to be finished at the next start: finish it now.
  }
  try {
    apply(changes, nullptr);
    checkpoint();
    return true;
  } catch (const machine::DosError& e) {
    throw BatchPending(std::string("a change could be neither finished nor put back (") + e.what() +
                       "); it is finished at the next start");
  }
}

void BatchWriter::write_whole(const WriteBatch& batch) {
  Before before;
  check_fits(batch, before);
  WriteBatch changes = changed_part(batch, before);
  if (changes.empty()) return;
  const long long entry_at = log_size_;
  const int batches_before = log_batches_;
  Undo undo;
  try {
    append_to_log(changes);  // from here on the batch is on file
    apply(changes, &undo, &before);
  } catch (const machine::DosError&) {
    if (!abandon(changes, undo, entry_at, batches_before)) throw;
  }
}

void BatchWriter::commit(const WriteBatch& batch) {
  if (!recovered_) throw std::logic_error("the batch writer commits before it recovered the log");
  if (batch.empty()) return;
  bool done = false;
  guard_([&] {
    write_whole(batch);
    done = true;
  });
  if (!done) throw std::logic_error("the guard gave a batch up without a failure");
  checkpoint_when_due();
}

void BatchWriter::checkpoint_when_due() {
  bool due = log_batches_ >= kBatchesPerCheckpointWait * (static_cast<int>(dirty_.size()) + 1) ||
             log_size_ > kMaxLogBytes;
  if (!due) return;
  try {
    checkpoint();
  } catch (const machine::DosError&) {
    // The log keeps every batch since the last checkpoint, so nothing is lost: the next
    // checkpoint (at the latest the one the program makes at the end of the function)
    // tries again and reports a failure that lasts.
  }
}

void BatchWriter::checkpoint() {
  for (const auto& name : dirty_) open_file(name).sync();
  dirty_.clear();
  if (log_ && log_size_ > 0) cut_log(0);
  log_size_ = 0;
  log_batches_ = 0;
}

bool BatchWriter::recover() {
  if (!log_) {
    if (!dos_.exists(log_name_)) {
      recovered_ = true;
      return false;
    }
    log_ = dos_.open_record(log_name_, 1, machine::RecordOpen::kExisting);
  }
  std::string bytes = log_->read_all();
  log_size_ = static_cast<long long>(bytes.size());
  if (bytes.empty()) {
    recovered_ = true;
    return false;
  }
  IntentLog log = parse_intent_log(bytes);
  // The texts are short: the damage notice shows 79 characters.
  if (!log.damage.empty()) throw LedgerDamage(kIntentFile, 0, "unreadable " + log.damage);
  FileSizes sizes;
  for (std::size_t i = 0; i < log.batches.size(); ++i) {
    std::string misfit =
        batch_misfit(log.batches[i], drives_, sizes, [this](const std::string& name) { return size_of(name); });
    if (!misfit.empty())
      throw LedgerDamage(kIntentFile, 0, "does not fit: " + misfit);
  }
  for (const auto& batch : log.batches) apply(batch, nullptr);
  log_batches_ = static_cast<int>(log.batches.size());
  checkpoint();
  recovered_ = true;
  return !log.batches.empty();
}

}  // namespace qb::ledger
