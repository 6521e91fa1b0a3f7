#include "app/command.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "app/book.h"
#include "app/export_command.h"
#include "app/frontend_choice.h"
#include "app/new_command.h"
#include "app/options.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/tool_commands.h"
#include "common/errors.h"
#include "machine/dos_error.h"
#include "ledger/book_lock.h"
#include "machine/headless/headless_frontend.h"
#include "machine/terminal/final_screen_text.h"
#include "machine/terminal/terminal_frontend.h"

#ifndef QB_VERSION
#define QB_VERSION "0"
#endif

namespace qb::app {
namespace {

namespace fs = std::filesystem;

struct CannotStart : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Why an operation failed, without the library's own words around it ("filesystem error:
// cannot create directories: ...").
std::string reason(const std::exception& e) {
  if (const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e)) {
    std::string text = fe->code().message();
    if (!fe->path1().empty()) text += " (" + fe->path1().string() + ")";
    return text;
  }
  return e.what();
}

fs::path find_book(const Options& o) {
  if (o.book) return fs::path(*o.book);
  auto path = default_book_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!path) throw CannotStart("no book folder given and neither XDG_DATA_HOME nor HOME is set");
  try {
    ensure_default_book(*path);
  } catch (const std::exception& e) {
    throw CannotStart("cannot prepare the default book in " + path->string() + ": " + reason(e));
  }
  return *path;
}

std::vector<machine::ScriptKey> read_key_script(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CannotStart("cannot read the key script " + file);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return machine::parse_key_script(text.str());
  } catch (const std::invalid_argument& e) {
    throw CannotStart(file + ": " + e.what());
  }
}

// Every screen waited on, then the screen the run ended on when it is not the last of them
// (the closing message and the fatal error screen wait for no key).
bool write_screens(const std::string& file, const machine::HeadlessFrontend& frontend,
                   const machine::Screen& screen, bool attributes) {
  std::ofstream out(file, std::ios::binary);
  frontend.write_screens(out);
  std::string last = machine::screen_record(screen, attributes);
  if (frontend.screens().empty()) out << last;
  else if (frontend.screens().back() != last) out << "\f\n" << last;
  return static_cast<bool>(out.flush());
}

// A monochrome machine (--mono, or a terminal that cannot show eight colours) refuses
// graphs. Pictures of the graphs go into the book's GRAPHS folder in a terminal, and into
// the --graphs folder, if any, in a headless run.
void set_up_display(machine::Machine& machine, const Options& o, const fs::path& book, bool colour_terminal) {
  if (o.mono || !colour_terminal) machine.equipment_byte = machine::equipment::kMonochrome;
  if (!o.keys) machine.graphics.pictures.set_folder(book / kGraphsFolder);
  else if (o.graphs) machine.graphics.pictures.set_folder(fs::path(*o.graphs));
}

// The screens file is made (empty) before the session starts, so that a run that could not
// keep its screens is refused before it changes the book.
void check_screens_file(const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw CannotStart("cannot write the screens to " + file);
}

// The settings file, with the environment over it.
Settings user_settings() {
  Settings settings;
  if (auto file = settings_file(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
    try {
      settings = read_settings(*file);
    } catch (const SettingsError& e) {
      throw CannotStart(e.what());
    }
  }
  apply_environment(settings, std::getenv("QUILLBOOK_PRINTER"));
  return settings;
}

int run(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.screens) check_screens_file(*o.screens);
  const Settings settings = user_settings();
  fs::path book = find_book(o);
  if (std::string problem = book_folder_problem(book); !problem.empty())
    throw CannotStart("cannot open the book folder " + book.string() + ": " + problem);
  // One copy of the system at a time writes a book; the lock goes with the process.
  auto lock = ledger::try_lock(book);
  if (auto* problem = std::get_if<std::string>(&lock))
    throw CannotStart("the book " + book.string() + " cannot be used: " + *problem);
  refresh_help_files(book);

  machine::Machine machine;
  resident::Resident resident(machine);
  std::unique_ptr<machine::Frontend> frontend;
  machine::HeadlessFrontend* headless = nullptr;
  if (o.keys) {
    auto scripted = std::make_unique<machine::HeadlessFrontend>(machine.screen, read_key_script(*o.keys));
    scripted->set_record_attributes(o.attributes);
    scripted->set_recording(o.screens.has_value());
    scripted->show_graphics(machine.graphics);
    headless = scripted.get();
    frontend = std::move(scripted);
  } else {
    std::string error;
    frontend = make_terminal_frontend(machine, error);
    if (!frontend) throw CannotStart(error);
  }
  machine.attach(frontend.get());
  prepare_session(machine, resident, book, settings.printer);
  set_up_display(machine, o, book,
                 headless || static_cast<machine::TerminalFrontend*>(frontend.get())->shows_colour());

  int status = 0;
  try {
    status = run_session(machine);
  } catch (const machine::DosError& e) {
    err << "quillbook: " << e.what() << "\n";
    status = common::kFatalStatus;
  } catch (const std::exception& e) {
    // A fault of the program itself: the terminal still goes back to the shell, and the
    // reason is told.
    err << "quillbook: internal error: " << e.what() << "\n";
    status = common::kFatalStatus;
  }
  if (!headless) {
    // The terminal goes back to the shell, which is then shown the last screen's text
    // (the closing message or the fatal error screen).
    static_cast<machine::TerminalFrontend*>(frontend.get())->shutdown();
    out << machine::final_screen_text(machine.screen);
    out.flush();
  }
  if (machine.printer.sink() && !machine.printer.sink()->error().empty())
    err << "quillbook: the printer refused a job: " << machine.printer.sink()->error() << "\n";
  if (const std::string& problem = machine.graphics.pictures.error(); !problem.empty()) {
    err << "quillbook: cannot write the picture of a graph: " << problem << "\n";
    if (headless && status == 0) status = kCannotStartStatus;
  }
  if (headless && o.screens && !write_screens(*o.screens, *headless, machine.screen, o.attributes)) {
    err << "quillbook: cannot write the screens to " << *o.screens << "\n";
    if (status == 0) status = kCannotStartStatus;
  }
  return status;
}

}  // namespace

int quillbook_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    o = parse_options(args);
  } catch (const std::invalid_argument& e) {
    err << "quillbook: " << e.what() << " (see quillbook --help)\n";
    return kCannotStartStatus;
  }
  if (o.help) {
    out << usage_text();
    return 0;
  }
  if (o.version) {
    out << "quillbook " << QB_VERSION << "\n";
    return 0;
  }
  if (o.command == Command::kNew) return new_command(o.command_args, out, err);
  if (o.command == Command::kExport) return export_command(o.command_args, out, err);
  if (o.command == Command::kCheck) return tool_command("check", o.command_args, out, err);
  if (o.command == Command::kBackup) return tool_command("backup", o.command_args, out, err);
  if (o.command == Command::kRestore) return tool_command("restore", o.command_args, out, err);
  try {
    return run(o, out, err);
  } catch (const CannotStart& e) {
    err << "quillbook: " << e.what() << "\n";
    return kCannotStartStatus;
  }
}

}  // namespace qb::app
