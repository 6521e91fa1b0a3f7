#pragma once
// The user's settings file, $XDG_CONFIG_HOME/quillbook/config (~/.config/quillbook/config):
// lines of "key = value", blank lines and lines starting with "#" ignored. It holds the
// printer choice:
//
//   printer_command = lp -d office   # jobs go to this command; without one, PDF files
//   printer_input = pdf              # what the command is given: pdf (default) or text
//   pdf_folder = ~/printed           # where the PDF files go (default: PRINTED in the book;
//                                    # a relative folder is taken in the book)
//   paper = letter                   # the PDF page size: letter (default) or a4
//
// The environment variable QUILLBOOK_PRINTER, set and not empty, stands in for
// printer_command.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/command_printer.h"
#include "machine/pdf_pages.h"

namespace qb::app {

struct PrinterSettings {
  std::string command;  // empty: every job becomes a PDF file
  machine::CommandInput input = machine::CommandInput::kPdf;
  std::string pdf_folder;  // as written; empty: the book's PRINTED folder
  machine::Paper paper = machine::Paper::kLetter;
};

struct Settings {
  PrinterSettings printer;
};

// A settings file that cannot be used; the message names the file and the line.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// $XDG_CONFIG_HOME/quillbook/config, or ~/.config/quillbook/config when that is unset,
// empty or not absolute; nothing when neither is known.
std::optional<std::filesystem::path> settings_file(const char* xdg_config_home, const char* home);
// The settings of a file's text; `file` names it in errors. Throws SettingsError on an
// unknown key or value.
Settings parse_settings(std::string_view text, const std::string& file);
// The settings in the file: the defaults when it does not exist. Throws SettingsError.
Settings read_settings(const std::filesystem::path& file);
// The environment over the file: QUILLBOOK_PRINTER (`printer_variable`), when set and not
// empty, is the printer command.
void apply_environment(Settings& settings, const char* printer_variable);

}  // namespace qb::app
