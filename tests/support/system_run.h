#pragma once
// Whole-system runs for tests, headless and in-process.
//
//   qb::test::TestBook book;                    // a temp folder with what GREETP and the
//                                               // menu need (hand-over and help files)
//   qb::test::SystemRun run(book);              // machine, resident services, every
//                                               // program registered, drive A: = the book
//   run.machine.faults.fail_on("QBK1.HLP", machine::FileOp::Read, 72, 1);
//   run.on_key(2, [&] { ... });                 // runs just before the 2nd scripted key
//                                               // reaches the program (inject faults,
//                                               // register a program, change a file)
//   int status = run.run("6<ENTER>");           // from GREETP; or run.run(keys, common::kMainMenuProgram)
//   run.printer().jobs()                        // what was printed, as pages
//   EXPECT_EQ(run.text(21, 30, 15), "ENTER SELECTION");
//   EXPECT_EQ(run.attr(2, 32), 0x4F);
//   EXPECT_EQ(run.cursor().row, 21);
//
// run() returns the status the programs returned to DOS with, or app::kScriptEndedStatus
// when the keys ran out first: the screen then shows where the system waited. screens()
// holds every screen the system waited on, with attribute rows (see HeadlessFrontend).
// A test may replace a program before run(): run.machine.loader.register_program(...).
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "app/session.h"
#include "common/program_names.h"
#include "machine/headless/headless_frontend.h"
#include "machine/machine.h"
#include "resident/resident.h"
#include "support/temp_dir.h"

namespace qb::test {

// A book folder: HARDWARE.LDG (drives A:, colour display unless told otherwise), PROG.LDG,
// PROG1.LDG, and the help files as the build compiled them.
class TestBook {
 public:
  explicit TestBook(bool colour_display = true) {
    write_hardware(colour_display);
    write("PROG.LDG", " 1 \r\n");
    write("PROG1.LDG", " 1 \r\n");
    for (const char* help : {"QBK1.HLP", "QBK2.HLP"})
      std::filesystem::copy_file(std::filesystem::path(QB_BINARY_DIR) / "helpfiles" / help, dir_ / help);
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  void remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }
  // Entry 18 "Y" or "N"; the data and journal files on A:.
  void write_hardware(bool colour_display) const {
    std::string text = " 0 \r\n";
    for (int e = 1; e <= 15; ++e) text += " 0 \r\n";
    text += "A\r\nA\r\n";
    text += colour_display ? "Y\r\n" : "N\r\n";
    write("HARDWARE.LDG", text);
  }

 private:
  TempDir dir_;
};

class SystemRun {
 public:
  explicit SystemRun(const TestBook& book) : SystemRun(book.path()) {}
  explicit SystemRun(const std::filesystem::path& book) : frontend_(machine.screen, {}), hooked_(*this) {
    frontend_.set_record_attributes(true);
    frontend_.show_graphics(machine.graphics);
    machine.attach(&hooked_);
    app::prepare_session(machine, resident, book);
    auto printer = std::make_unique<machine::MemoryPrinter>();
    printer_ = printer.get();
    machine.printer.set_sink(std::move(printer));
  }
  SystemRun(const SystemRun&) = delete;
  SystemRun& operator=(const SystemRun&) = delete;

  // Runs `first` and what it starts with the key script (see parse_key_script).
  int run(std::string_view keys, std::string_view first = common::kTitleProgram) {
    frontend_.add_script(keys);
    return app::run_session(machine, first);
  }
  // `hook` runs once, just before the nth scripted key (1 = the first) is handed over.
  void on_key(long n, std::function<void()> hook) { hooks_[n] = std::move(hook); }

  std::string text(int row, int col, int length) const { return machine.screen.text_at(row, col, length); }
  std::string row_text(int row) const { return machine.screen.text_at(row, 1, 80); }
  int attr(int row, int col) const { return machine.screen.at(row, col).attr; }
  const machine::Cursor& cursor() const { return machine.screen.cursor; }
  long beeps() const { return machine.beeps(); }
  // Every screen waited on: 25 text rows, then 25 rows of attributes in hexadecimal.
  const std::vector<std::string>& screens() const { return frontend_.screens(); }
  // Every screen presented without a wait (message boxes): 25 text rows.
  const std::vector<std::string>& presented() const { return frontend_.presented(); }
  long keys_taken() const { return taken_; }
  // The printer keeps the jobs it takes in memory, as pages (until a test sets another).
  machine::MemoryPrinter& printer() { return *printer_; }

  machine::Machine machine;
  resident::Resident resident{machine};

 private:
  // Hands the script's keys over, running the hooks on the way.
  class Hooked : public machine::Frontend {
   public:
    explicit Hooked(SystemRun& run) : run_(run) {}
    machine::Key wait_key() override { return run_.take(run_.frontend_.wait_key()); }
    std::optional<machine::Key> poll_key() override {
      auto key = run_.frontend_.poll_key();
      if (key) return run_.take(*key);
      return key;
    }
    void beep() override { run_.frontend_.beep(); }
    void present() override { run_.frontend_.present(); }

   private:
    SystemRun& run_;
  };

  machine::Key take(machine::Key key) {
    ++taken_;
    if (auto it = hooks_.find(taken_); it != hooks_.end()) {
      auto hook = std::move(it->second);
      hooks_.erase(it);
      hook();
    }
    return key;
  }

  machine::HeadlessFrontend frontend_;
  Hooked hooked_;
  machine::MemoryPrinter* printer_ = nullptr;
  std::map<long, std::function<void()>> hooks_;
  long taken_ = 0;
};

}  // namespace qb::test
