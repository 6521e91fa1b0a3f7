#pragma once
// A printer command, the user's own setting (such as `lp` or `lp -d office`): each job goes
// to a new run of it on its standard input, as a PDF or as plain text. The job is accepted
// when the command reads all of it and exits with status 0. What the command writes (its
// standard output and error) goes into a log file, never onto the screen, with a line for
// each job and how it ended.
#include <filesystem>
#include <string>

#include "machine/pdf_pages.h"
#include "machine/printer.h"

namespace qb::machine {

enum class CommandInput { kPdf, kText };

class CommandPrinter : public PagePrinter {
 public:
  // The command line is run by /bin/sh as the user wrote it; nothing of a job ever becomes
  // part of it.
  CommandPrinter(std::string command, CommandInput input, Paper paper, std::filesystem::path log)
      : command_(std::move(command)), input_(input), pdf_(paper), log_(std::move(log)) {}

 protected:
  bool print(const PrintedJob& job) override;

 private:
  std::string command_;
  CommandInput input_;
  PdfMaker pdf_;
  std::filesystem::path log_;
};

}  // namespace qb::machine
