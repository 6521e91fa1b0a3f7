/*
 * Loads a whole book into memory and answers two questions about it from the loaded data alone.
 * The company and the counts of accounts and names are read first, because the later steps size
 * their vectors and check their ranges by them. The journal comes last, since its scan needs both
 * the company and the account count.
 */
#include "ledger/book_snapshot.h"

#include "ledger/damage.h"
#include "ledger/dates.h"

namespace qb::ledger {

// Works backwards from the stored figure: with 500 in slot 0 and an earlier posting of 120, the
// opening is 380, and adding the 120 again gives 500. Pairs whose account is not above 0 are left
// out.
std::vector<Decimal> BookSnapshot::opening_balances() const {
  std::vector<Decimal> opening(static_cast<std::size_t>(chart.account_count) + 1);
  for (int k = 1; k <= chart.account_count; ++k) opening[static_cast<std::size_t>(k)] = balances[static_cast<std::size_t>(k)].slot[0];
  for (const auto& tr : transactions) {
    if (tr.slot != 0) continue;
    for (const auto& p : tr.pairs)
      if (p.account > 0) opening[static_cast<std::size_t>(p.account)] -= p.amount;
  }
  return opening;
}

std::string BookSnapshot::fiscal_month(int i) const {
  // fiscal_start lies one month before the fiscal year, so i counts on from it. With year-end
  // month 3, month 1 is 04 of the same year, while month 10 comes to 13 and wraps to 01 of the
  // next.
  int yy = std::stoi(company.fiscal_start.substr(0, 2));
  int month = company.year_end_month + i;
  if (month > 12) {
    month -= 12;
    yy += 1;
  }
  return yymm_text(yy, month);
}

BookSnapshot read_book_snapshot(machine::Dos& dos, const Drives& drives) {
  auto data = [&](const char* name) { return ledger_path(name, Disk::Data, drives); };
  for (const char* name : {kCompanyFile, kAccountFile, kAccountOrderFile, kCurrentBalanceFile, kNamesFile, kAddressFile,
                           kNameOrderFile})
    require_file(dos, data(name));

  BookSnapshot book;
  book.company = load_company(dos, drives);
  book.chart = load_chart(dos, drives);
  book.names = load_names(dos, drives);
  book.addresses.assign(static_cast<std::size_t>(book.names.name_count) + 1, Address{});
  for (int n = 1; n <= book.names.name_count; ++n)
    book.addresses[static_cast<std::size_t>(n)] = read_address(dos, drives, book.names, n);

  auto balances = dos.open_record(data(kCurrentBalanceFile), kBalanceRecordLength);
  book.balances.assign(static_cast<std::size_t>(book.chart.account_count) + 1, BalanceRecord{});
  // The balance file has no count record, so account k is record k here but record k + 1 in the
  // account file.
  for (int k = 1; k <= book.chart.account_count; ++k)
    book.balances[static_cast<std::size_t>(k)] =
        decode_at(kCurrentBalanceFile, k, [&] { return read_balance(*balances, k); });
  balances->close();

  book.transactions = scan_journal(dos, drives, book.company, book.chart.account_count);
  // The scan is not given the number of names, so the range is checked here, before a name number
  // can be used as an index into the addresses. Number 0 passes; the marks of transaction n are
  // reported as record n + 1.
  for (const auto& tr : book.transactions)
    if (tr.marks.name < 0 || tr.marks.name > book.names.name_count)
      throw LedgerDamage(kMarksFile, tr.number + 1, "name number " + std::to_string(tr.marks.name) +
                                                        " is beyond the " + std::to_string(book.names.name_count) +
                                                        " names on file");
  return book;
}

}  // namespace qb::ledger
