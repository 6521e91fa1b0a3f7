#pragma once
// The statements program's state for one run: the dialogue, the configuration, the chart
// and company values read at start-up, the balance files kept open and the fiscal maps.
#include <array>
#include <memory>
#include <string>

#include "common/errors.h"
#include "common/handover.h"
#include "common/ui.h"
#include "ledger/company.h"
#include "ledger/files.h"
#include "machine/dos.h"
#include "statements/chart_view.h"
#include "statements/fiscal_maps.h"

namespace qb::statements {

// The three balance files, open for the whole run (the budget only when it is in use).
struct BalanceFiles {
  std::unique_ptr<machine::RecordFile> current;
  std::unique_ptr<machine::RecordFile> budget;
  std::unique_ptr<machine::RecordFile> previous;
  void close() {
    current.reset();
    budget.reset();
    previous.reset();
  }
};

struct StatementsState {
  explicit StatementsState(helpers::Runtime rt) : ui(rt) {}

  common::Ui ui;
  std::unique_ptr<common::ErrorFrame> errors;
  common::HardwareConfig hardware;
  ledger::Drives drives;
  ledger::Company company;
  ChartView chart;
  BalanceFiles balances;
  std::array<std::string, 2> printer_codes;  // 0: 132 columns, 1: 80 columns
  FiscalMaps maps{12};
  int current_month = 1;
  int current_year = 0;  // two digits
  int menu_choice = 0;

  machine::Dos& dos() { return ui.rt.machine.dos; }
  char data_drive() const { return drives.data; }
  bool budget_in_use() const { return company.budget_in_use; }
};

}  // namespace qb::statements
