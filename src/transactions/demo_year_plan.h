#pragma once
// The sample year of the demo book: the transactions a marine and hardware supplier records
// from the first month of its fiscal year up to the open month, planned without touching a
// file. The plan is deterministic: the same months and numbers give the same transactions.
#include <functional>
#include <string_view>
#include <vector>

#include "transactions/posting.h"

namespace qb::transactions {

struct DemoMonth {
  int year = 0;   // two digits
  int month = 1;  // calendar month
};

struct DemoSetting {
  std::vector<DemoMonth> months;                   // fiscal periods 1, 2, ... up to the open month
  std::function<int(int number)> account;          // the account index of an account number
  std::function<int(std::string_view text)> name;  // the name number of a payee or customer
  long last_check = 0;                             // last_document of the checking account 1100
  long last_payroll_check = 0;                     // of the payroll account 1110
  long last_invoice = 0;                           // of the receivables 1200
};

struct DemoEntry {
  TransactionFields fields;
  PostingMode mode = PostingMode::kEntry;
};

// The transactions in the order they are recorded: each month's automatic copies first,
// then its other transactions by date.
std::vector<DemoEntry> plan_demo_year(const DemoSetting& setting);

}  // namespace qb::transactions
