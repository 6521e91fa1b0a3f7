#pragma once
// The printer a run uses, from the printer settings (app/settings.h): PDF files in the
// book's PRINTED folder (or the pdf_folder setting), or the printer command, whose output
// is logged in PRINTED/printer.log.
#include <filesystem>
#include <memory>

#include "app/settings.h"
#include "machine/printer.h"

namespace qb::app {

// The book's folder for printed jobs and the printer command's log.
inline constexpr const char* kPrintedFolder = "PRINTED";
inline constexpr const char* kPrinterLog = "printer.log";

// The folder PDF files go into: the setting with "~/" meaning `home`, a relative one taken
// in the book; the book's PRINTED folder without one.
std::filesystem::path pdf_folder(const PrinterSettings& settings, const std::filesystem::path& book, const char* home);

std::unique_ptr<machine::PrinterSink> make_printer(const PrinterSettings& settings, const std::filesystem::path& book,
                                                   const char* home);

}  // namespace qb::app
