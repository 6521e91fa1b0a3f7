#pragma once
// The headless front end: keys come from a script, and every screen on which the program
// waits for a key is recorded as 25 lines of text (and, on request, the attributes).
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "machine/frontend.h"
#include "machine/headless/key_script.h"
#include "machine/screen.h"

namespace qb::machine {

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(const Screen& screen, std::vector<ScriptKey> keys);

  Key wait_key() override;
  std::optional<Key> poll_key() override;
  void beep() override { ++beeps_; }
  // Records the screen's text among the presented ones.
  void present() override { presented_.push_back(screen_.to_string()); }

  // Adds keys to the end of the script.
  void add_keys(const std::vector<ScriptKey>& keys);
  void add_script(std::string_view script) { add_keys(parse_key_script(script)); }
  bool keys_left() const { return !keys_.empty(); }

  // Screens the program waited on, in order.
  const std::vector<std::string>& screens() const { return screens_; }
  // Screens the program presented without waiting (25 lines of text each), in order.
  const std::vector<std::string>& presented() const { return presented_; }
  void set_record_attributes(bool on) { record_attributes_ = on; }
  // Writes every recorded screen, separated by a line holding only a form feed.
  void write_screens(std::ostream& out) const;
  long beeps() const { return beeps_; }

 private:
  void record();
  const Screen& screen_;
  std::deque<ScriptKey> keys_;
  std::vector<std::string> screens_;
  std::vector<std::string> presented_;
  bool record_attributes_ = false;
  long beeps_ = 0;
};

}  // namespace qb::machine
