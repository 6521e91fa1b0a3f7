/*
 * Sends printed jobs to the configured command when there is one, with its log under the book's
 * PRINTED folder, and otherwise to PDF files in the folder that pdf_folder works out.
 */
#include "app/printer_choice.h"

#include "machine/command_printer.h"
#include "machine/pdf_folder_printer.h"

namespace qb::app {

std::filesystem::path pdf_folder(const PrinterSettings& settings, const std::filesystem::path& book, const char* home) {
  const std::string& folder = settings.pdf_folder;
  if (folder.empty()) return book / kPrintedFolder;
  if (folder == "~" || folder.rfind("~/", 0) == 0) {
    // Drops "~/" or a lone "~" before joining: with home /home/u, "~/out" gives /home/u/out. A
    // form like "~x/out" does not match and is taken in the book.
    if (home && *home) return std::filesystem::path(home) / folder.substr(folder.size() > 1 ? 2 : 1);
  }
  return book / folder;  // an absolute folder stays as it is
}

std::unique_ptr<machine::PrinterSink> make_printer(const PrinterSettings& settings, const std::filesystem::path& book,
                                                   const char* home) {
  if (!settings.command.empty())
    return std::make_unique<machine::CommandPrinter>(settings.command, settings.input, settings.paper,
                                                     book / kPrintedFolder / kPrinterLog);
  return std::make_unique<machine::PdfFolderPrinter>(pdf_folder(settings, book, home), settings.paper);
}

}  // namespace qb::app
