#pragma once
// The default printer: each job becomes a PDF file in a folder (the book's PRINTED), named
// by what was printed and when ("BALSHEET-20261223-143005.pdf").
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "machine/pdf_pages.h"
#include "machine/printer.h"

namespace qb::machine {



class PdfFolderPrinter : public PagePrinter {
 public:
  using Clock = std::function<std::tm()>;
  PdfFolderPrinter(std::filesystem::path folder, Paper paper) : folder_(std::move(folder)), pdf_(paper) {}
  // The local time used in the names; tests set a fixed one.
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<std::filesystem::path>& written() const { return written_; }

 protected:
  // The folder is made with the first job. A job whose file cannot be made is not accepted.
  bool print(const PrintedJob& job) override;

 private:
  std::filesystem::path folder_;
  PdfMaker pdf_;
  Clock clock_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace qb::machine
