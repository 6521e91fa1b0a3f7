#pragma once
// Writes every file of a new book onto drive A: of a machine: the data files, the journal
// files, the report formats and the hand-over and configuration files.
#include "ledger/book_content.h"
#include "ledger/hardware_file.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kProgramMarkerFile = "PROG.LDG";
inline constexpr const char* kProgramDiskOneFile = "PROG1.LDG";

void write_book(machine::Dos& dos, const BookContent& book);

}  // namespace qb::ledger
