/*
 * Builds each change to the names files as a batch of record writes together with a copy of the
 * names that matches it. Nothing is written here: current records are read through the batch
 * writer's files, and the finished NameChange goes back to the caller to commit. A throw therefore
 * leaves both the files and the caller's names as they were. Name n sits in record n + 1 of
 * NAMES1.ACT and NAMES2.ACT, while the order file holds position i in record i.
 */
#include "names/name_changes.h"

#include <stdexcept>

#include "helpers/text_order.h"
#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger/journal_records.h"

namespace qb::names {
namespace {

std::string data_path(const NamesBook& book, const char* name) {
  return ledger::ledger_path(name, ledger::Disk::Data, book.drives);
}

machine::RecordFile& file(const NamesBook& book, const char* name, int length) {
  return book.writer.file(data_path(book, name), length);
}

void sort_names(ledger::Names& names) {
  names.name_order = helpers::sort_index(names.name_text, names.name_count);
  // Entry [0] is unused, so three names keep four entries and positions run from 1 to 3.
  names.name_order.resize(static_cast<std::size_t>(names.name_count) + 1);
}

// The count into NAMES2.ACT record 1 (its other bytes kept) and the whole order.
void put_count_and_order(const NamesBook& book, const ledger::Names& names, ledger::WriteBatch& batch) {
  machine::Bytes header = file(book, ledger::kAddressFile, ledger::kAddressRecordLength).read(1);
  ledger::put_int(header, 0, names.name_count);
  batch.put_record(data_path(book, ledger::kAddressFile), ledger::kAddressRecordLength, 1, header);
  // One added or renamed entry can shift every position after it, so the order is written from 1
  // to the count rather than patched.
  for (int i = 1; i <= names.name_count; ++i) {
    machine::Bytes record(ledger::kNameOrderRecordLength, 0);
    ledger::put_int(record, 0, names.name_order[static_cast<std::size_t>(i)]);
    batch.put_record(data_path(book, ledger::kNameOrderFile), ledger::kNameOrderRecordLength, i, record);
  }
}

void put_name(const NamesBook& book, int n, const NameRecord& record, ledger::WriteBatch& batch) {
  batch.put_record(data_path(book, ledger::kNamesFile), ledger::kNameRecordLength, n + 1,
                   ledger::encode_name(record.name));
  batch.put_record(data_path(book, ledger::kAddressFile), ledger::kAddressRecordLength, n + 1,
                   ledger::encode_address(record.address));
}

std::string marks_path(const NamesBook& book) {
  return ledger::ledger_path(ledger::kMarksFile, ledger::Disk::Journal, book.drives);
}

// Runs `visit` with the number and marks of every transaction on file.
template <class Visit>
void for_each_marks(const NamesBook& book, Visit&& visit) {
  machine::RecordFile& marks = book.writer.file(marks_path(book), ledger::kMarksRecordLength);
  // Transaction t is in record t + 1, so 120 transactions need 121 records. The length is checked
  // before the first read.
  ledger::require_records(marks, book.transaction_count + 1,
                          "MASTER.JRN counts " + std::to_string(book.transaction_count) + " transactions");
  for (int t = 1; t <= book.transaction_count; ++t) visit(t, ledger::decode_marks(marks.read(t + 1)));
}

void require_name(const ledger::Names& names, int n) {
  if (n < 1 || n > names.name_count) throw std::out_of_range("no name number " + std::to_string(n));
}

}  // namespace

std::vector<ledger::Address> read_addresses(const NamesBook& book, int count) {
  machine::RecordFile& f = file(book, ledger::kAddressFile, ledger::kAddressRecordLength);
  // With no names the length check is skipped and the result is just the unused [0].
  if (count > 0) ledger::require_records(f, count + 1, "NAMES2.ACT counts " + std::to_string(count) + " names");
  std::vector<ledger::Address> addresses(static_cast<std::size_t>(count) + 1);
  for (int n = 1; n <= count; ++n)
    addresses[static_cast<std::size_t>(n)] =
        ledger::decode_at(ledger::kAddressFile, n + 1, [&] { return ledger::decode_address(f.read(n + 1)); });
  return addresses;
}

int name_references(const NamesBook& book, int n) {
  int references = 0;
  // A transaction's marks carry one name number, so the comparison adds 1 or 0 and the sum counts
  // transactions. Every call reads the marks of the whole book.
  for_each_marks(book, [&](int, const ledger::TransactionMarks& m) { references += m.name == n; });
  return references;
}

NameChange add_name(const NamesBook& book, const ledger::Names& names, const NameRecord& record) {
  NameChange change{{}, names};
  // Works on the copy in `change`; an empty result means the table is full. There is no sort_names
  // call here, so the order written below is the one this call leaves in the copy.
  auto n = ledger::add_name(change.names, record.name);
  if (!n) throw std::length_error("the names file holds 500 names");
  change.names.names_at_start = change.names.name_count;
  put_name(book, *n, record, change.batch);
  put_count_and_order(book, change.names, change.batch);
  return change;
}

NameChange change_name(const NamesBook& book, const ledger::Names& names, int n, const NameRecord& record) {
  require_name(names, n);
  NameChange change{{}, names};
  // Cut before sorting, so that the order is made from at most kNameWidth characters.
  change.names.name_text[static_cast<std::size_t>(n)] = record.name.substr(0, ledger::kNameWidth);
  sort_names(change.names);
  // The number stays n, so no transaction needs rewriting.
  put_name(book, n, record, change.batch);
  put_count_and_order(book, change.names, change.batch);
  return change;
}

// Example with 5 names and n = 2: transactions naming 5 now name 2, record 6 is copied over record
// 3 in both files, those files are cut to 5 records (record 1 and names 1 to 4), and the order
// file to 4.
NameChange remove_name(const NamesBook& book, const ledger::Names& names, int n) {
  require_name(names, n);
  const int last = names.name_count;
  NameChange change{{}, names};
  ledger::WriteBatch& batch = change.batch;
  // The last name takes the freed number, in both files and in every transaction.
  for_each_marks(book, [&](int t, ledger::TransactionMarks m) {
    // The precondition is tested in the same pass that renumbers; the exception discards the
    // half-built batch. When n is itself the last name, this test comes first, so no renumbering
    // is queued.
    if (m.name == n) throw std::logic_error("name " + std::to_string(n) + " is named by transaction " + std::to_string(t));
    if (m.name != last) return;
    m.name = n;
    batch.put_record(marks_path(book), ledger::kMarksRecordLength, t + 1, ledger::encode_marks(m));
  });
  if (n != last) {
    // The record is copied as raw bytes, without decoding. The batch is not yet on file, so record
    // last + 1 can still be read.
    for (const auto& [name, length] : {std::pair{ledger::kNamesFile, ledger::kNameRecordLength},
                                       std::pair{ledger::kAddressFile, ledger::kAddressRecordLength}})
      batch.put_record(data_path(book, name), length, n + 1, file(book, name, length).read(last + 1));
    change.names.name_text[static_cast<std::size_t>(n)] = names.name_text[static_cast<std::size_t>(last)];
  }
  change.names.name_count = change.names.names_at_start = last - 1;
  change.names.name_text.resize(static_cast<std::size_t>(last));
  // Must follow the moved text and the lower count, because the old order still contains the
  // number `last`.
  sort_names(change.names);
  put_count_and_order(book, change.names, batch);
  batch.cut_file(data_path(book, ledger::kNamesFile), ledger::kNameRecordLength, last);
  batch.cut_file(data_path(book, ledger::kAddressFile), ledger::kAddressRecordLength, last);
  batch.cut_file(data_path(book, ledger::kNameOrderFile), ledger::kNameOrderRecordLength, last - 1);
  return change;
}

}  // namespace qb::names
