#include "ledger/write_batch.h"

#include <cstdint>
#include <cstring>
#include <map>

#include "machine/dos_error.h"

namespace qb::ledger {
namespace {

constexpr char kMagic[] = "QUILLBOOK BATCH 1\n";
constexpr char kEnd[] = "END\n";

std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_blob(std::string& out, std::string_view blob) {
  put_u32(out, static_cast<std::uint32_t>(blob.size()));
  out.append(blob);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool u32(std::uint32_t& v) {
    if (pos_ + 4 > bytes_.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool blob(std::string& out) {
    std::uint32_t n;
    if (!u32(n) || pos_ + n > bytes_.size()) return false;
    out.assign(bytes_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool at_end() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

void WriteBatch::put_record(std::string file, int record_length, long record, machine::Bytes bytes) {
  bytes.resize(static_cast<std::size_t>(record_length), 0);
  records_.push_back(BatchRecord{std::move(file), record_length, record, std::move(bytes)});
}

void WriteBatch::put_text(std::string file, std::string content) {
  texts_.push_back(BatchText{std::move(file), std::move(content)});
}

void WriteBatch::cut_file(std::string file, int record_length, long records) {
  cuts_.push_back(BatchCut{std::move(file), record_length, records});
}

std::string WriteBatch::serialise() const {
  std::string body;
  put_u32(body, static_cast<std::uint32_t>(records_.size()));
  for (const auto& r : records_) {
    put_blob(body, r.file);
    put_u32(body, static_cast<std::uint32_t>(r.record_length));
    put_u32(body, static_cast<std::uint32_t>(r.record));
    put_blob(body, std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  }
  put_u32(body, static_cast<std::uint32_t>(texts_.size()));
  for (const auto& t : texts_) {
    put_blob(body, t.file);
    put_blob(body, t.content);
  }
  // The cuts come last; an intent written before batches could cut ends after its texts.
  if (!cuts_.empty()) {
    put_u32(body, static_cast<std::uint32_t>(cuts_.size()));
    for (const auto& c : cuts_) {
      put_blob(body, c.file);
      put_u32(body, static_cast<std::uint32_t>(c.record_length));
      put_u32(body, static_cast<std::uint32_t>(c.records));
    }
  }
  std::string out = kMagic;
  out += body;
  put_u64(out, checksum(body));
  out += kEnd;
  return out;
}

std::optional<WriteBatch> WriteBatch::parse(const std::string& bytes) {
  std::size_t magic = std::strlen(kMagic);
  std::size_t tail = 8 + std::strlen(kEnd);
  if (bytes.size() < magic + tail || bytes.compare(0, magic, kMagic) != 0 ||
      bytes.compare(bytes.size() - std::strlen(kEnd), std::string::npos, kEnd) != 0)
    return std::nullopt;
  std::string_view body(bytes.data() + magic, bytes.size() - magic - tail);
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[magic + body.size() + i])) << (8 * i);
  if (stored != checksum(body)) return std::nullopt;
  Reader in(body);
  WriteBatch batch;
  std::uint32_t n;
  if (!in.u32(n)) return std::nullopt;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file, data;
    std::uint32_t length, record;
    if (!in.blob(file) || !in.u32(length) || !in.u32(record) || !in.blob(data)) return std::nullopt;
    // The writer stores each record's bytes at exactly its length; anything else (a length
    // of 0 or -1 in a crafted file) is no batch it wrote.
    if (length == 0 || length != data.size()) return std::nullopt;
    batch.put_record(file, static_cast<int>(length), static_cast<long>(record), machine::Bytes(data.begin(), data.end()));
  }
  if (!in.u32(n)) return std::nullopt;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file, content;
    if (!in.blob(file) || !in.blob(content)) return std::nullopt;
    batch.put_text(file, content);
  }
  if (in.at_end()) return batch;
  if (!in.u32(n)) return std::nullopt;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file;
    std::uint32_t length, records;
    if (!in.blob(file) || !in.u32(length) || !in.u32(records)) return std::nullopt;
    batch.cut_file(file, static_cast<int>(length), static_cast<long>(records));
  }
  if (!in.at_end()) return std::nullopt;
  return batch;
}

BatchWriter::BatchWriter(machine::Dos& dos, std::string intent_file, FileProvider files, Guard guard)
    : dos_(dos), intent_file_(std::move(intent_file)), files_(std::move(files)), guard_(std::move(guard)) {}

void BatchWriter::write_text(const BatchText& text) {
  auto out = dos_.open_output(text.file);
  out->write(text.content);
  out->close();
}

void BatchWriter::apply(const WriteBatch& batch, WriteBatch* undo, std::map<std::string, long long>* sizes) {
  for (const auto& r : batch.records()) {
    machine::RecordFile& file = files_(r.file, r.record_length);
    guard_([&] {
      if (undo) {
        if (!sizes->count(r.file)) (*sizes)[r.file] = file.byte_size();
        undo->put_record(r.file, r.record_length, r.record, file.read(r.record));
      }
      file.write(r.record, r.bytes);
    });
  }
  for (const auto& t : batch.texts()) {
    guard_([&] {
      if (undo) {
        std::string old;
        if (dos_.exists(t.file)) old = dos_.open_input(t.file)->read_rest();
        undo->put_text(t.file, old);
      }
      write_text(t);
    });
  }
  for (const auto& c : batch.cuts()) {
    machine::RecordFile& file = files_(c.file, c.record_length);
    const long long size = static_cast<long long>(c.records) * c.record_length;
    guard_([&] {
      const long long before = file.byte_size();
      if (before <= size) return;
      if (undo) {
        // What the cut takes off comes back as whole records; the size puts back a short
        // last record exactly.
        if (!sizes->count(c.file)) (*sizes)[c.file] = before;
        const long held = static_cast<long>((before + c.record_length - 1) / c.record_length);
        for (long r = c.records + 1; r <= held; ++r) undo->put_record(c.file, c.record_length, r, file.read(r));
      }
      file.truncate(size);
    });
  }
}

void BatchWriter::remove_intent() {
  guard_([&] {
    if (dos_.exists(intent_file_)) dos_.remove(intent_file_);
  });
}

void BatchWriter::commit(const WriteBatch& batch) {
  if (batch.empty()) return;
  guard_([&] { write_text(BatchText{intent_file_, batch.serialise()}); });
  WriteBatch undo;
  std::map<std::string, long long> sizes;  // each record file's size before the batch
  try {
    apply(batch, &undo, &sizes);
    remove_intent();
  } catch (...) {
    // Put back what was written, newest first; the intent goes only when that worked.
    WriteBatch reversed;
    const auto& records = undo.records();
    for (auto it = records.rbegin(); it != records.rend(); ++it) reversed.put_record(it->file, it->record_length, it->record, it->bytes);
    for (auto it = undo.texts().rbegin(); it != undo.texts().rend(); ++it) reversed.put_text(it->file, it->content);
    try {
      apply(reversed, nullptr, nullptr);
      for (const auto& [name, size] : sizes) {
        machine::RecordFile& file = files_(name, 1);
        // clang 14 cannot capture a structured binding; the size is copied in.
        guard_([&file, size = size] {
          if (file.byte_size() != size) file.truncate(size);
        });
      }
      remove_intent();
    } catch (...) {
      // The intent stays: the next start finishes the batch instead.
    }
    throw;
  }
}

bool BatchWriter::recover() {
  if (!dos_.exists(intent_file_)) return false;
  std::string bytes;
  guard_([&] { bytes = dos_.open_input(intent_file_)->read_rest(); });
  if (auto batch = WriteBatch::parse(bytes)) apply(*batch, nullptr, nullptr);
  remove_intent();
  return true;
}

}  // namespace qb::ledger
