/*
 * Turns the user's settings file into a Settings value: settings_file picks the path,
 * read_settings loads the text, and parse_settings applies it line by line through the kSettings
 * table. apply_environment lays the printer variable over the result, so it has to run after
 * read_settings, whose return value would otherwise replace it.
 */
#include "app/settings.h"

#include <fstream>
#include <sstream>

namespace qb::app {

namespace {

std::string_view trimmed(std::string_view s) {
  // The carriage return counts as a blank, so lines ending in CRLF parse like those ending in LF.
  const char* blanks = " \t\r";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // For " a4 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

struct Setting {
  const char* key;
  // Takes the value; false when it is not one the key can have.
  bool (*take)(Settings&, std::string_view value);
};

// A new key needs only a row here; the lambdas capture nothing, which lets them convert to the
// plain function pointer.
const Setting kSettings[] = {
    {"printer_command",
     [](Settings& s, std::string_view v) {
       s.printer.command = std::string(v);
       return true;
     }},
    {"printer_input",
     [](Settings& s, std::string_view v) {
       if (v != "pdf" && v != "text") return false;
       s.printer.input = v == "pdf" ? machine::CommandInput::kPdf : machine::CommandInput::kText;
       return true;
     }},
    {"pdf_folder",
     [](Settings& s, std::string_view v) {
       s.printer.pdf_folder = std::string(v);
       return true;
     }},
    {"paper",
     [](Settings& s, std::string_view v) {
       if (v != "letter" && v != "a4") return false;
       s.printer.paper = v == "a4" ? machine::Paper::kA4 : machine::Paper::kLetter;
       return true;
     }},
};

}  // namespace

std::optional<std::filesystem::path> settings_file(const char* xdg_config_home, const char* home) {
  if (xdg_config_home && *xdg_config_home && std::filesystem::path(xdg_config_home).is_absolute())
    return std::filesystem::path(xdg_config_home) / "quillbook" / "config";
  if (home && *home) return std::filesystem::path(home) / ".config" / "quillbook" / "config";
  return std::nullopt;
}

Settings parse_settings(std::string_view text, const std::string& file) {
  Settings settings;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the rest, so the last line needs no line
    // end.
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so errors name the line an editor shows.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = file + " line " + std::to_string(number) + ": ";
    // The first "=" splits the line, so "printer_command = lp -o a=b" keeps "lp -o a=b" as its
    // value.
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw SettingsError(where + "\"key = value\" expected");
    std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    const Setting* found = nullptr;
    for (const Setting& s : kSettings)
      if (key == s.key) found = &s;
    if (!found) throw SettingsError(where + "unknown setting \"" + std::string(key) + "\"");
    if (!found->take(settings, value))
      throw SettingsError(where + "\"" + std::string(value) + "\" is not a value of " + std::string(key));
  }
  return settings;
}

Settings read_settings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Settings{};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  const std::string cannot = "cannot read the settings file " + file.string();
  // Some platforms let a directory be opened as a stream, hence the second test.
  if (!in.is_open() || std::filesystem::is_directory(file, ec)) throw SettingsError(cannot);
  text << in.rdbuf();  // an empty file gives nothing, which is no error
  if (in.bad()) throw SettingsError(cannot);
  return parse_settings(text.str(), file.string());
}

void apply_environment(Settings& settings, const char* printer_variable) {
  if (printer_variable && *printer_variable) settings.printer.command = printer_variable;
}

}  // namespace qb::app
