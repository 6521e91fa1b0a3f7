/*
 * Renders five tables of a book snapshot as CSV text and saves them. Each table function collects
 * rows of plain strings, heading first, and text_of joins them through csv_record, which does the
 * quoting. write_csv_files has csv_files build all the content in memory before it touches the
 * folder, so an exception while a table is built leaves the disk as it was.
 */
#include "export/csv_export.h"

#include <fstream>
#include <stdexcept>

#include "export/csv_writer.h"
#include "export/figures.h"
#include "ledger/dates.h"

namespace qb::exports {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string number_of(const ledger::BookSnapshot& book, int k) {
  return book.chart.account_text[static_cast<std::size_t>(k)].substr(0, 4);
}
// "1100 CHECKING" splits into "1100" and "CHECKING"; the byte between them is dropped. The size
// test keeps substr from throwing on a text shorter than five bytes.
std::string title_of(const ledger::BookSnapshot& book, int k) {
  const std::string& text = book.chart.account_text[static_cast<std::size_t>(k)];
  return book_text(text.size() > 5 ? std::string_view(text).substr(5) : std::string_view());
}

std::string text_of(const Rows& rows) {
  std::string out;
  for (const auto& row : rows) out += csv_record(row);
  return out;
}

std::string chart_csv(const ledger::BookSnapshot& book) {
  Rows rows{{"number", "title", "opening_balance"}};
  std::vector<ledger::Decimal> opening = book.opening_balances();
  // number_order sets the row order, and its entries index both account_text and opening. Entry 0
  // is no account of the chart.
  for (int k : book.chart.number_order)
    if (k != 0) rows.push_back({number_of(book, k), title_of(book, k), amount_text(opening[static_cast<std::size_t>(k)])});
  return text_of(rows);
}

std::string names_csv(const ledger::BookSnapshot& book) {
  Rows rows{{"name", "address1", "address2", "city", "state", "zip", "detail1", "detail2"}};
  for (int i = 1; i <= book.names.name_count; ++i) {
    int n = book.names.name_order[static_cast<std::size_t>(i)];
    std::vector<std::string> row{book_text(book.names.name_text[static_cast<std::size_t>(n)])};
    for (const auto& field : book.addresses[static_cast<std::size_t>(n)]) row.push_back(book_text(field));
    rows.push_back(row);
  }
  return text_of(rows);
}

// A date that iso_date cannot read is exported as it stands in the book, so one such date does not
// stop the export.
std::string transactions_csv(const ledger::BookSnapshot& book) {
  Rows rows{{"number", "date", "document", "name", "memo", "cleared", "flag"}};
  for (const auto& tr : book.transactions)
    rows.push_back({std::to_string(tr.number), ledger::iso_date(tr.header.date).value_or(tr.header.date),
                    book_text(tr.header.document), book_text(book.names.name_text[static_cast<std::size_t>(tr.marks.name)]),
                    book_text(tr.header.memo), tr.marks.cleared == 'Y' ? "Y" : "N",
                    tr.marks.flag == ' ' || tr.marks.flag == 0 ? "" : book_text(std::string(1, tr.marks.flag))});
  return text_of(rows);
}

std::string lines_csv(const ledger::BookSnapshot& book) {
  Rows rows{{"transaction", "line", "account", "title", "amount"}};
  for (const auto& tr : book.transactions)
    for (std::size_t i = 0; i < tr.pairs.size(); ++i) {
      const auto& p = tr.pairs[i];
      rows.push_back({std::to_string(tr.number), std::to_string(i), number_of(book, p.account), title_of(book, p.account),
                      amount_text(p.amount)});
    }
  return text_of(rows);
}

std::string balances_csv(const ledger::BookSnapshot& book) {
  std::vector<std::string> header{"number", "title", "beginning"};
  std::vector<int> slots;
  for (int i = 1; i <= 12; ++i) {
    std::string yymm = book.fiscal_month(i);
    header.push_back(ledger::iso_date(yymm + "01")->substr(0, 7));
    // Slots go by calendar month, columns by fiscal year: for a year that starts in July the first
    // month text ends in "07", so the first column reads slot 7 and the seventh reads slot 1. Slot
    // 0 holds the beginning balance.
    slots.push_back(std::stoi(yymm.substr(2, 2)));
  }
  Rows rows{header};
  for (int k : book.chart.number_order) {
    if (k == 0) continue;
    const auto& record = book.balances[static_cast<std::size_t>(k)];
    std::vector<std::string> row{number_of(book, k), title_of(book, k), amount_text(record.slot[0])};
    for (int s : slots) row.push_back(amount_text(record.slot[static_cast<std::size_t>(s)]));
    rows.push_back(row);
  }
  return text_of(rows);
}

}  // namespace

std::vector<CsvFile> csv_files(const ledger::BookSnapshot& book) {
  return {{"chart.csv", chart_csv(book)},
          {"names.csv", names_csv(book)},
          {"transactions.csv", transactions_csv(book)},
          {"lines.csv", lines_csv(book)},
          {"balances.csv", balances_csv(book)}};
}

void write_csv_files(const ledger::BookSnapshot& book, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<CsvFile> files = csv_files(book);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) throw std::runtime_error("cannot make the folder " + folder.string());
  for (const auto& file : files) {
    fs::path target = folder / file.name;
    // The partial file is in the same folder as its target, so the rename stays within one file
    // system and can replace an older file.
    fs::path partial = folder / ("." + file.name + ".partial");
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
      // A failed open or write leaves the stream in a failed state, so this one test covers them
      // as well as the flush.
      if (!out.flush()) {
        fs::remove(partial, ec);
        throw std::runtime_error("cannot write " + target.string());
      }
    }
    // The stream is closed by now, at the end of its block. When a later file fails, the files
    // already renamed stay in place.
    fs::rename(partial, target, ec);
    if (ec) {
      fs::remove(partial, ec);
      throw std::runtime_error("cannot write " + target.string());
    }
  }
}

}  // namespace qb::exports
