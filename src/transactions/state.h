#pragma once
// The transactions program's state for one run: the dialogue, the configuration, the
// ledger tables in memory and the files it keeps open.
#include <memory>
#include <string>

#include "common/errors.h"
#include "common/handover.h"
#include "common/ui.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/files.h"
#include "ledger/journal.h"
#include "ledger/names.h"
#include "ledger/write_batch.h"
#include "transactions/posting.h"

namespace qb::transactions {

struct TransactionsState {
  explicit TransactionsState(helpers::Runtime rt) : ui(rt) {}

  common::Ui ui;
  std::unique_ptr<common::ErrorFrame> errors;
  common::HardwareConfig hardware;
  ledger::Drives drives;
  std::array<std::string, 2> printer_mode;
  ledger::Company company;
  ledger::Chart chart;
  ledger::Names names;
  std::unique_ptr<ledger::Journal> journal;
  std::unique_ptr<machine::RecordFile> balances;  // CACBAL.ACT, open for the whole run
  std::unique_ptr<machine::InputFile> data_disk;  // DATA.ACT, the proof of the data disk

  // The one way to change the book; it keeps the files it writes open.
  std::unique_ptr<ledger::BatchWriter> writer;

  int transactions_at_start = 0;
  std::string default_date;  // YYMMDD
  // The date last entered or loaded anywhere in the run (YYMMDD); a test check bears it.
  std::string last_date;
  // The report screen's date (field L), kept from one report to the next (YYMMDD or empty).
  std::string report_date;
  // The last reconciliation's account (0 before the first) and the statement amount
  // entered last: the next reconciliation of the run proposes them.
  int reconciled_account = 0;
  ledger::Decimal statement_amount;
  int selection = 0;         // the running menu function
  bool reopen_after_failure = false;

  machine::Dos& dos() { return ui.rt.machine.dos; }
  PostingBook posting_book() {
    return PostingBook{dos(), drives, company, chart, *journal, names, *balances, *writer};
  }
};

}  // namespace qb::transactions
