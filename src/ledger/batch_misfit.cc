// Whether a batch fits the book: checked before anything of it is applied.
#include <algorithm>

#include "ledger/book_files.h"
#include "ledger/write_batch.h"

namespace qb::ledger {
namespace {

// The table entry of a full name, when the name is exactly that file on its own drive.
const BookFile* known_file(const std::string& full, const Drives& drives) {
  // The length is tested first so that the colon can be looked at; a drive letter, a colon and at
  // least one more character are needed.
  if (full.size() < 3 || full[1] != ':') return nullptr;
  const BookFile* f = book_file(std::string_view(full).substr(2));
  // The lookup goes by the name without its drive. The path is then built again from the entry and
  // must equal the given one exactly, so another drive or another spelling is no match. An entry
  // with an empty name uses the given name for this.
  if (!f || ledger_path(f->name.empty() ? std::string_view(full).substr(2) : f->name, f->disk, drives) != full)
    return nullptr;
  return f;
}

}  // namespace

std::string batch_misfit(const WriteBatch& batch, const Drives& drives, FileSizes& sizes, const SizeOf& size_of) {
  // Asks for a file's size once and then returns the stored value by reference. The loops below
  // change it as if the batch were being applied, so later entries are tested against the size
  // that earlier ones leave.
  auto size = [&](const std::string& file) -> long long& {
    auto it = sizes.find(file);
    if (it == sizes.end()) it = sizes.emplace(file, size_of(file)).first;
    return it->second;
  };
  for (const auto& r : batch.records()) {
    const BookFile* f = known_file(r.file, drives);
    // A record length of 0 marks a text file in the table.
    if (!f || f->record_length == 0) return "no record file \"" + r.file + "\"";
    if (r.record_length != f->record_length)
      return r.file + " has records of " + std::to_string(f->record_length) + " bytes, not " +
             std::to_string(r.record_length);
    if (r.bytes.size() != static_cast<std::size_t>(f->record_length))
      return r.file + " record " + std::to_string(r.record) + " holds " + std::to_string(r.bytes.size()) + " bytes";
    if (r.record < 1 || r.record > f->max_record)
      return r.file + " has no record " + std::to_string(r.record);
    long long& held = size(r.file);
    if (held < 0) return r.file + " is missing";
    long long start = static_cast<long long>(r.record - 1) * f->record_length;
    // A start equal to the size is allowed and appends. With 236 bytes of 118-byte records, record
    // 3 starts at 236 and fits; the size then counts as 354, so record 4 may follow it in the same
    // batch.
    if (start > held)
      return r.file + " record " + std::to_string(r.record) + " lies past its end";
    held = std::max(held, start + f->record_length);
  }
  for (const auto& t : batch.texts()) {
    const BookFile* f = known_file(t.file, drives);
    if (!f || f->record_length != 0) return "no text file \"" + t.file + "\"";
    // For a text file max_record is a limit in bytes.
    if (static_cast<long long>(t.content.size()) > f->max_record)
      return t.file + " would hold " + std::to_string(t.content.size()) + " bytes";
    long long& held = size(t.file);
    if (held < 0) return t.file + " is missing";
    // A text replaces the whole content, so the size may also shrink.
    held = static_cast<long long>(t.content.size());
  }
  for (const auto& c : batch.cuts()) {
    const BookFile* f = known_file(c.file, drives);
    if (!f || f->record_length == 0) return "no record file \"" + c.file + "\" to cut";
    if (c.record_length != f->record_length)
      return c.file + " has records of " + std::to_string(f->record_length) + " bytes, not " +
             std::to_string(c.record_length);
    if (c.records < 0 || c.records > f->max_record) return c.file + " cannot keep " + std::to_string(c.records) + " records";
    long long& held = size(c.file);
    if (held < 0) return c.file + " is missing";
    // A cut never lengthens a file: keeping 5 records of a file that has 3 leaves its size alone.
    held = std::min(held, static_cast<long long>(c.records) * f->record_length);
  }
  return {};
}

}  // namespace qb::ledger
