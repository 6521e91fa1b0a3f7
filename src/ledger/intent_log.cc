// The log entry of a batch, written and read back as bytes (layout in write_batch.h).
#include <cstdint>

#include "ledger/write_batch.h"

namespace qb::ledger {
namespace {

constexpr std::string_view kMagic = "QUILLBOOK BATCH 2\n";
// Entries with this mark carry no size fields: the body begins right after the mark. As the
// entry's length cannot be read from it, parse_intent_log takes it to fill the whole log.
constexpr std::string_view kOldMagic = "QUILLBOOK BATCH 1\n";
constexpr std::string_view kEnd = "END\n";
constexpr std::size_t kSumSize = 8;
// The mark, the body size and its complement (so that a damaged size is told from an
// entry cut short).
constexpr std::size_t kHead = kMagic.size() + 8;

// The unsigned char matters: with a signed char, bytes above 127 would be sign-extended and change
// the upper bits of h. The multiplication is meant to wrap at 64 bits.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Writes the low byte first by shifting, so the result does not depend on the machine's byte
// order: 258 becomes 02 01 00 00.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The size in front lets a blob hold any bytes, zeros and line ends included, without a
// terminator.
void put_blob(std::string& out, std::string_view blob) {
  put_u32(out, static_cast<std::uint32_t>(blob.size()));
  out.append(blob);
}
// Bounds are not checked here: the caller must know that `size` bytes lie at `at`. The inner cast
// keeps bytes above 127 from spreading their sign into the higher bytes.
std::uint64_t get_le(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])) << (8 * i);
  return v;
}

// A cursor over a body that checks what is left before each step. pos_ does not pass the end, so
// size() - pos_ cannot wrap.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool u32(std::uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = static_cast<std::uint32_t>(get_le(bytes_, pos_, 4));
    pos_ += 4;
    return true;
  }
  bool blob(std::string& out) {
    std::uint32_t n;
    // When the size can be read but the bytes are too few, the cursor has already moved past the
    // size. A failed read therefore has to end the parse, as it does in parse_body.
    if (!u32(n) || bytes_.size() - pos_ < n) return false;
    out.assign(bytes_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool at_end() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Writes records, then texts, then cuts, each list behind its count. parse_body reads the fields
// back in this same order, so the two must change together.
std::string body_of(const WriteBatch& batch) {
  std::string body;
  put_u32(body, static_cast<std::uint32_t>(batch.records().size()));
  for (const auto& r : batch.records()) {
    put_blob(body, r.file);
    put_u32(body, static_cast<std::uint32_t>(r.record_length));
    put_u32(body, static_cast<std::uint32_t>(r.record));
    put_blob(body, std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  }
  put_u32(body, static_cast<std::uint32_t>(batch.texts().size()));
  for (const auto& t : batch.texts()) {
    put_blob(body, t.file);
    put_blob(body, t.content);
  }
  // An entry without cuts ends after its texts, as entries always did.
  if (!batch.cuts().empty()) {
    put_u32(body, static_cast<std::uint32_t>(batch.cuts().size()));
    for (const auto& c : batch.cuts()) {
      put_blob(body, c.file);
      put_u32(body, static_cast<std::uint32_t>(c.record_length));
      put_u32(body, static_cast<std::uint32_t>(c.records));
    }
  }
  return body;
}

// Gives the rebuilt batch or a description of the first problem. Items are numbered from 1 in
// these messages.
std::variant<WriteBatch, std::string> parse_body(std::string_view body) {
  Reader in(body);
  WriteBatch batch;
  std::uint32_t n;
  if (!in.u32(n)) return std::string("no record count");
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file, data;
    std::uint32_t length, record;
    if (!in.blob(file) || !in.u32(length) || !in.u32(record) || !in.blob(data))
      return "record " + std::to_string(i + 1) + " runs past the end";
    // The length is stored apart from the blob's own size, so the two check each other, and a
    // record of no bytes is refused.
    if (length == 0 || length != data.size())
      return "record " + std::to_string(i + 1) + " holds " + std::to_string(data.size()) + " bytes for length " +
             std::to_string(length);
    batch.put_record(file, static_cast<int>(length), static_cast<long>(record),
                     machine::Bytes(data.begin(), data.end()));
  }
  if (!in.u32(n)) return std::string("no text count");
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file, content;
    if (!in.blob(file) || !in.blob(content)) return "text " + std::to_string(i + 1) + " runs past the end";
    batch.put_text(file, content);
  }
  if (in.at_end()) return batch;
  // body_of leaves the cut list out when it is empty, so a count of 0 here cannot come from it and
  // is treated as stray bytes.
  if (!in.u32(n) || n == 0) return std::string("bytes follow the last text");
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string file;
    std::uint32_t length, records;
    if (!in.blob(file) || !in.u32(length) || !in.u32(records)) return "cut " + std::to_string(i + 1) + " runs past the end";
    if (length == 0) return "cut " + std::to_string(i + 1) + " has records of 0 bytes";
    batch.cut_file(file, static_cast<int>(length), static_cast<long>(records));
  }
  if (!in.at_end()) return std::string("bytes follow the last cut");
  return batch;
}

// The body between a header of `head` bytes and the checksum and end mark, checked.
std::variant<std::string_view, std::string> checked_body(std::string_view entry, std::size_t head) {
  // Must come first: it keeps the subtractions below from wrapping and get_le inside the entry.
  if (entry.size() < head + kSumSize + kEnd.size()) return std::string("too short");
  if (entry.substr(entry.size() - kEnd.size()) != kEnd) return std::string("no end mark");
  std::string_view body = entry.substr(head, entry.size() - head - kSumSize - kEnd.size());
  // The checksum covers the body alone and lies directly behind it; the mark and the size fields
  // are checked elsewhere.
  if (get_le(entry, head + body.size(), 8) != checksum(body)) return std::string("checksum does not match");
  return body;
}

// Needs at least kHead bytes. A size of 5 is stored with the complement 0xFFFFFFFA, so a change to
// just one of the two shows. The casts drop the upper half that ~ sets in a 64-bit value.
bool size_checked(std::string_view entry) {
  return static_cast<std::uint32_t>(get_le(entry, kMagic.size(), 4)) ==
         static_cast<std::uint32_t>(~get_le(entry, kMagic.size() + 4, 4));
}

bool all_zero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

}  // namespace

std::string WriteBatch::serialise() const {
  std::string body = body_of(*this);
  std::string out(kMagic);
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  put_u32(out, ~static_cast<std::uint32_t>(body.size()));
  out += body;
  put_u64(out, checksum(body));
  out += kEnd;
  return out;
}

std::variant<WriteBatch, std::string> WriteBatch::parse(std::string_view entry) {
  std::size_t head = kHead;
  bool old = entry.substr(0, kOldMagic.size()) == kOldMagic;
  if (old) head = kOldMagic.size();
  else if (entry.substr(0, kMagic.size()) != kMagic) return std::string("no batch mark");
  // Runs before the size fields are read: an entry that passes is longer than its header, so
  // size_checked stays within it.
  auto body = checked_body(entry, head);
  if (auto* problem = std::get_if<std::string>(&body)) return *problem;
  std::string_view b = std::get<std::string_view>(body);
  if (!old && !size_checked(entry)) return std::string("body size does not check");
  if (!old && get_le(entry, kMagic.size(), 4) != b.size()) return std::string("body size does not match");
  return parse_body(b);
}

// Walks the log entry by entry, with three outcomes: it ends cleanly, it ends in an unfinished
// append (cut_short, the batches before it kept), or it is damaged (a message and no batches).
IntentLog parse_intent_log(std::string_view bytes) {
  IntentLog log;
  auto fail = [&](std::size_t at, const std::string& problem) {
    // Batches already read are dropped as well, so a damaged log does not yield a partial list.
    log.batches.clear();
    log.damage = "at byte " + std::to_string(at) + " (" + problem + ")";
    return log;
  };
  // An entry with the old mark is the only one in its log, and a truncated one is reported as
  // damage, not as cut_short.
  if (bytes.substr(0, kOldMagic.size()) == kOldMagic) {
    auto batch = WriteBatch::parse(bytes);
    if (auto* problem = std::get_if<std::string>(&batch)) return fail(0, *problem);
    log.batches.push_back(std::move(std::get<WriteBatch>(batch)));
    return log;
  }
  const std::size_t head = kHead;
  for (std::size_t at = 0; at < bytes.size();) {
    std::string_view rest = bytes.substr(at);
    // An append cut off: a beginning of an entry and nothing after it, or bytes the disk
    // never got (zeros).
    bool starts_entry = rest.substr(0, kMagic.size()) == kMagic.substr(0, std::min(rest.size(), kMagic.size()));
    // This has to precede size_checked, which reads the full header. Zeros count as a cut only if
    // they reach the end of the log; with other bytes after them the entry fails for want of a
    // mark.
    if (all_zero(rest) || (starts_entry && rest.size() < head)) {
      log.cut_short = true;
      return log;
    }
    if (!starts_entry) return fail(at, "no batch mark");
    if (!size_checked(rest)) return fail(at, "body size does not check");
    std::uint64_t body_size = get_le(rest, kMagic.size(), 4);
    // The sum is made in 64 bits, so the largest 32-bit body size cannot wrap it. A body of 100
    // bytes makes an entry of 26 + 100 + 8 + 4 = 138.
    std::uint64_t size = head + body_size + kSumSize + kEnd.size();
    // The size has matched its complement by now, so too few bytes mean an unfinished append, not
    // a wrong size.
    if (rest.size() < size) {
      log.cut_short = true;
      return log;
    }
    auto batch = WriteBatch::parse(rest.substr(0, static_cast<std::size_t>(size)));
    if (auto* problem = std::get_if<std::string>(&batch)) return fail(at, *problem);
    log.batches.push_back(std::move(std::get<WriteBatch>(batch)));
    at += static_cast<std::size_t>(size);
  }
  return log;
}

}  // namespace qb::ledger
