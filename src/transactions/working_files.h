#pragma once
// The files the transactions program keeps open, and the way back to the main menu.
#include "transactions/state.h"

namespace qb::transactions {

// Opens the book: finishes a batch an interrupted run left behind (a posting, or a change of
// the names or the chart) before anything of the book is read.
void finish_pending_batch(TransactionsState& st);
// Opens the book (finishing a change an interrupted run left behind), reads the counts and
// the month directory, opens the journal files, CACBAL.ACT and the open month's index file,
// and sets the default transaction date.
void open_working_files(TransactionsState& st);
// True when no transaction of the open fiscal year is on file: none at all, or only those a
// new year carried over, all dated before it. The first new transaction is then dated on the
// first day of the open month rather than on the last carried transaction's date.
bool no_transaction_of_the_year(const ledger::MonthDirectory& directory);
// Writes the counts, the month directory and the names added since the last writing, then
// makes everything recorded durable and retires the log (a checkpoint), under the message
// box "WRITING FILES".
void save_working_state(TransactionsState& st);
// "LOADING MAIN MENU", close all files, start LDGMENUP.LDG.
[[noreturn]] void return_to_main_menu(TransactionsState& st);

}  // namespace qb::transactions
