// The intent parser: any bytes give a batch or a refusal, never a crash, and a batch it
// accepts reads back the same from its own serialised form. Bytes taken as they stand rarely
// get past the entry's frame (a magic line, a checksum), so the first byte of an input also
// chooses to wrap the rest in a valid frame, which lets the body's reader be explored.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "ledger/write_batch.h"

namespace {

using qb::ledger::WriteBatch;

// The parser's answer: a batch, or the reason it holds none.
const WriteBatch* accepted(const std::variant<WriteBatch, std::string>& answer) {
  return std::get_if<WriteBatch>(&answer);
}

// The frame of an intent entry around a body, as write_batch.cc writes it: version 1, the
// magic line, the body, the FNV-1a of the body, "END\n"; version 2 puts the body's size and
// its complement before it.
std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void put_le(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string framed(int version, const std::string& body) {
  std::string out = version == 1 ? "QUILLBOOK BATCH 1\n" : "QUILLBOOK BATCH 2\n";
  if (version == 2) {
    put_le(out, body.size(), 4);
    put_le(out, ~static_cast<std::uint32_t>(body.size()), 4);
  }
  out += body;
  put_le(out, fnv1a(body), 8);
  return out + "END\n";
}

bool same(const WriteBatch& a, const WriteBatch& b) {
  if (a.records().size() != b.records().size() || a.texts().size() != b.texts().size()) return false;
  for (std::size_t i = 0; i < a.records().size(); ++i) {
    const auto &x = a.records()[i], &y = b.records()[i];
    if (x.file != y.file || x.record_length != y.record_length || x.record != y.record || x.bytes != y.bytes)
      return false;
  }
  for (std::size_t i = 0; i < a.texts().size(); ++i)
    if (a.texts()[i].file != b.texts()[i].file || a.texts()[i].content != b.texts()[i].content) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  int mode = data[0] % 3;  // 0: the bytes as they stand, 1 and 2: framed as that version
  std::string bytes = mode == 0 ? rest : framed(mode, rest);
  auto answer = WriteBatch::parse(bytes);
  if (const WriteBatch* batch = accepted(answer)) {
    auto again = WriteBatch::parse(batch->serialise());
    const WriteBatch* read_back = accepted(again);
    if (!read_back || !same(*batch, *read_back)) {
      std::fprintf(stderr, "an accepted batch does not read back from its serialised form\n");
      std::abort();
    }
  }
  // The whole log reader over the same bytes: any answer, never a crash.
  (void)qb::ledger::parse_intent_log(bytes);
  return 0;
}
