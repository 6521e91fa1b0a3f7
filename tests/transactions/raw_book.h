/*
 * Loads the data files of one book directory into a RawBook. read_raw_book takes the chart first,
 * because its account count also sizes the balances read last; the journal, line and month index
 * files come between. Transactions, slots and balances keep the book's numbering from 1 behind a
 * filler at position 0, so transaction t is transactions[t].
 */
#pragma once
// A book's journal, chart and current balances read straight from their byte layouts,
// without the ledger's decoders, so that tests can check what posting wrote against an
// account of their own.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/book_reader.h"

namespace qb::test {

struct RawPair {
  int account = 0;
  long long cents = 0;
};

struct RawTransaction {
  std::string date;  // YYMMDD
  std::string document;
  std::string memo;
  int index_entry = 0;
  int name = 0;
  char cleared = 0;
  char flag = 0;
};

// Filled by position in read_raw_book, so the fields must stay in the order of the five 16-bit
// numbers of a 10-byte index record.
struct RawEntry {
  int transaction = 0, first_slot = 0, lines = 0, lowest = 0, highest = 0;
};

struct RawBalance {
  std::array<long long, 13> slot{};
  long long last_document = 0;  // a whole number
  int first_uncleared = 0, first_posting = 0, last_posting = 0;
};

struct RawBook {
  int year_end_month = 12;
  int fiscal_year = 0;
  std::vector<int> account_number;           // by index, [0] = 0
  std::vector<RawTransaction> transactions;  // by number, [0] unused
  std::vector<RawPair> slots;                // by line slot, [0] unused
  std::array<std::vector<RawEntry>, 13> entries;  // every record of each month index file
  std::vector<int> directory;                // the 41 lines of MONTH.JRN
  std::vector<RawBalance> balances;          // by account index, [0] unused
  int slot_count = 0;
};

// Checks no range: the caller must know that b holds at least at + n bytes.
inline std::string raw_text(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t n) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

inline std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

inline RawBook read_raw_book(const std::filesystem::path& dir) {
  RawBook book;
  auto company = file_lines(dir / "COMPINF.ACT");
  book.year_end_month = std::stoi(company.at(10).substr(1));
  book.fiscal_year = std::stoi(company.at(11).substr(1));

  auto chart = file_bytes(dir / "ACNAME.ACT");
  int accounts = int16_at(chart, 0);
  book.account_number.push_back(0);
  // Record 0 holds the count, so account n starts at byte n * 45; the four digits of account 1 are
  // bytes 47 to 50.
  for (int n = 1; n <= accounts; ++n)
    book.account_number.push_back(std::stoi(raw_text(chart, static_cast<std::size_t>(n) * 45 + 2, 4)));

  auto master = file_bytes(dir / "MASTER.JRN");
  auto marks = file_bytes(dir / "MSTPNT.JRN");
  int count = int16_at(master, 0);
  book.transactions.resize(static_cast<std::size_t>(count) + 1);
  for (int t = 1; t <= count; ++t) {
    // Both files keep a record 0 ahead of the first transaction: transaction 3 starts at byte 147
    // of the master file and at byte 12 of the marks.
    std::size_t m = static_cast<std::size_t>(t) * 49, k = static_cast<std::size_t>(t) * 4;
    RawTransaction& tr = book.transactions[static_cast<std::size_t>(t)];
    tr.date = raw_text(master, m, 6);
    tr.document = trimmed(raw_text(master, m + 6, 6));
    tr.memo = trimmed(raw_text(master, m + 12, 35));
    tr.index_entry = int16_at(master, m + 47);
    tr.name = int16_at(marks, k);
    tr.cleared = static_cast<char>(marks.at(k + 2));
    tr.flag = static_cast<char>(marks.at(k + 3));
  }

  auto amounts = file_bytes(dir / "LINE.JRN");
  auto pointers = file_bytes(dir / "LINEPNT.JRN");
  book.slot_count = int16_at(amounts, 0);
  book.slots.resize(static_cast<std::size_t>(book.slot_count) + 1);
  // The amounts have an 8-byte count record in front and the pointers have none, so slot 3 is at
  // byte 24 of the one and byte 4 of the other.
  for (int k = 1; k <= book.slot_count; ++k)
    book.slots[static_cast<std::size_t>(k)] =
        RawPair{int16_at(pointers, static_cast<std::size_t>(k - 1) * 2), cents_at(amounts, static_cast<std::size_t>(k) * 8)};

  for (int s = 0; s < 13; ++s) {
    auto index = file_bytes(dir / (std::string(1, static_cast<char>('A' + s)) + "DATE.JRN"));
    // The file's length sets the number of entries, and a tail shorter than 10 bytes is ignored.
    for (std::size_t at = 0; at + 10 <= index.size(); at += 10)
      book.entries[static_cast<std::size_t>(s)].push_back(RawEntry{int16_at(index, at), int16_at(index, at + 2),
                                                                   int16_at(index, at + 4), int16_at(index, at + 6),
                                                                   int16_at(index, at + 8)});
  }
  for (const auto& line : file_lines(dir / "MONTH.JRN")) book.directory.push_back(int_of_line(line));

  auto balances = file_bytes(dir / "CACBAL.ACT");
  book.balances.resize(static_cast<std::size_t>(accounts) + 1);
  for (int n = 1; n <= accounts; ++n) {
    // No count record here. The 118 bytes are 13 slots of 8, a document number of 8 and three
    // 16-bit numbers.
    std::size_t at = static_cast<std::size_t>(n - 1) * 118;
    RawBalance& b = book.balances[static_cast<std::size_t>(n)];
    for (std::size_t m = 0; m < 13; ++m) b.slot[m] = cents_at(balances, at + 8 * m);
    // The document number is stored like an amount: 101 is read as 10100 cents and divided back.
    b.last_document = cents_at(balances, at + 104) / 100;
    b.first_uncleared = int16_at(balances, at + 112);
    b.first_posting = int16_at(balances, at + 114);
    b.last_posting = int16_at(balances, at + 116);
  }
  return book;
}

}  // namespace qb::test
