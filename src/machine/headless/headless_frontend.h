#pragma once
// The headless front end: keys come from a script, and every screen on which the program
// waits for a key is recorded as 25 lines of text (and, on request, the attributes). In the
// graphics mode the screen recorded is the plane as a terminal shows it (graphics_view.h).
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "machine/frontend.h"
#include "machine/graphics.h"
#include "machine/headless/key_script.h"
#include "machine/screen.h"

namespace qb::machine {

// A screen as recorded: 25 lines of text, each ending in a newline, and with `attributes`
// 25 more of 160 hexadecimal digits.
std::string screen_record(const Screen& screen, bool attributes);

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const Screen& screen, std::vector<ScriptKey> keys);

  Key wait_key() override;
  std::optional<Key> poll_key() override;
  void beep() override { ++beeps_; }
  // Records the screen's text among the presented ones.
  void present() override {
    if (recording_) presented_.push_back(screen_.to_string());
  }

  // Adds keys to the end of the script.
  void add_keys(const std::vector<ScriptKey>& keys);
  void add_script(std::string_view script) { add_keys(parse_key_script(script)); }
  bool keys_left() const { return !keys_.empty(); }

  // Screens the program waited on, in order.
  const std::vector<std::string>& screens() const { return screens_; }
  // Screens the program presented without waiting (25 lines of text each), in order.
  const std::vector<std::string>& presented() const { return presented_; }
  void set_record_attributes(bool on) { record_attributes_ = on; }
  // Off, no screen is recorded (a run whose screens nobody reads); on by default.
  void set_recording(bool on) { recording_ = on; }
  // The graphics plane whose pictures are recorded while it is in use.
  void show_graphics(const Graphics& plane) { graphics_ = &plane; }
  // Writes every recorded screen, separated by a line holding only a form feed.
  void write_screens(std::ostream& out) const;
  long beeps() const { return beeps_; }

 private:
  void record();
  const Screen& screen_;
  const Graphics* graphics_ = nullptr;
  std::deque<ScriptKey> keys_;
  std::vector<std::string> screens_;
  std::vector<std::string> presented_;
  bool record_attributes_ = false;
  bool recording_ = true;
  long beeps_ = 0;
};

}  // namespace qb::machine
