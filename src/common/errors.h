#pragma once
// The error-handler frame: one per program. A program wraps each operation that can fail
// with a DOS error in `guarded`:
//
//   guarded(ui, location::kReadHardware, [&] { config = read_hardware_file(dos); });
//
// On a machine::DosError (and only that) the frame asks the program's case table what to
// do with this location and code. The answer is an ErrorCase: an optional bell, an
// optional prompt (a message box answered by any key, with Esc as a way out where
// offered), an optional recovery action, and an outcome:
//
//   kRetry         run the operation again from its start
//   kSkip          abandon the operation: guarded() returns false and the program goes on
//   kMenu          throw ContinueAtMenu; the program's menu loop catches it and redraws
//   kHelpRecovery  the failed help read: prove the program disk, reopen the help file;
//                  show_help then starts over (guarded() returns false)
//   kFatal         the fatal error screen at the cursor in the program's wording, error
//                  handling off, and the program returns to DOS with kFatalStatus
//
// An action may also end the program another way, e.g. by starting LDGMENUP.LDG (the
// loader's StartProgram) or by throwing ContinueAtMenu itself.
//
// The case table is a function of the location and the code; it is consulted in the
// program's own order of cases, e.g.
//
//   ErrorCase menu_case(Location where, int code) {
//     if (where == kStartProgram)
//       return ErrorCase::retry().with_prompt(2, 2, 1).with_escape(Outcome::kMenu);
//     if (where == location::kReadHelpPage) return ErrorCase::of(Outcome::kHelpRecovery);
//     if (code > 70) return ErrorCase::retry().with_bell();
//     return ErrorCase::fatal();
//   }
//
// A failure inside a case's own prompt or action is handled by the same table again.
// Retries after a prompt wait for a key each time; silent retries (a bell or nothing) of
// the same location and code are counted, and after kMaxSilentRetries in a row, with no
// key and no success of that location in between, the failure is treated as fatal, so a
// permanent fault cannot spin for ever.
#include <functional>
#include <string_view>

#include "common/location.h"
#include "common/ui.h"
#include "machine/dos_error.h"

namespace qb::common {

// Control flow, not an error: continue at the program's menu. Not derived from
// std::exception, so no handler mistakes it for a failure.
struct ContinueAtMenu {};

// The exit status of a program ended by the fatal error screen.
inline constexpr int kFatalStatus = 1;
inline constexpr int kMaxSilentRetries = 100;

enum class Outcome { kRetry, kSkip, kMenu, kHelpRecovery, kFatal };

// The three message-box selectors of a prompt (0 = line not shown; status 0 = no prompt).
struct Prompt {
  int status = 0;
  int instruction = 0;
  int escape = 0;
};

struct ErrorCase {
  Outcome outcome = Outcome::kFatal;
  bool bell = false;  // the bell first
  Prompt prompt;      // then show_message_box and wait_any_key
  // With an escape choice, Esc at the prompt runs on_escape (if set) and takes
  // escape_outcome; any other key goes on as below.
  bool escape_choice = false;
  Outcome escape_outcome = Outcome::kMenu;
  std::function<void()> on_escape;
  std::function<void()> action;  // recovery work after the prompt, before the outcome

  static ErrorCase of(Outcome outcome) {
    ErrorCase c;
    c.outcome = outcome;
    return c;
  }
  static ErrorCase fatal() { return of(Outcome::kFatal); }
  static ErrorCase retry() { return of(Outcome::kRetry); }
  ErrorCase with_bell() const {
    ErrorCase c = *this;
    c.bell = true;
    return c;
  }
  ErrorCase with_prompt(int status, int instruction, int escape = 0) const {
    ErrorCase c = *this;
    c.prompt = Prompt{status, instruction, escape};
    return c;
  }
  ErrorCase with_escape(Outcome outcome, std::function<void()> run = {}) const {
    ErrorCase c = *this;
    c.escape_choice = true;
    c.escape_outcome = outcome;
    c.on_escape = std::move(run);
    return c;
  }
  ErrorCase then(std::function<void()> run) const {
    ErrorCase c = *this;
    c.action = std::move(run);
    return c;
  }
};

// The fatal error screen's two texts.
struct FatalWording {
  std::string_view line_text;
  std::string_view code_text;
};
inline constexpr FatalWording kMenuWording{"ERROR ON LINE >> ", "ERROR TYPE >> "};
inline constexpr FatalWording kTransactionsWording{"ERROR ON LINE>>", "ERROR CODE>>"};
inline constexpr FatalWording kStatementsWording{"ERROR ON LINE >> ", "ERROR CODE >> "};
inline constexpr FatalWording kTitleWording{"ERROR ON LINE>>", "ERROR CODE>>"};
inline constexpr FatalWording kBookProgramWording{"ERROR ON LINE >> ", "ERROR CODE >> "};

class ErrorFrame {
 public:
  using CaseTable = std::function<ErrorCase(Location where, int code)>;

  // Installs the handler: ui.errors points here until the frame is destroyed.
  ErrorFrame(Ui& ui, FatalWording wording, CaseTable table);
  ~ErrorFrame();
  ErrorFrame(const ErrorFrame&) = delete;
  ErrorFrame& operator=(const ErrorFrame&) = delete;

  bool enabled() const { return enabled_; }
  // Handles a failure of `where` with `code`: true to retry, false to skip; or throws.
  bool handle(Location where, int code);
  // Called when a guarded operation succeeds.
  void succeeded(Location where);
  // The fatal end: screen, handling off, return to DOS with kFatalStatus.
  [[noreturn]] void fatal(Location where, int code);
  // The key that answered the last prompt (Esc is 27).
  int last_key() const { return last_key_; }

 private:
  void count_silent(Location where, int code);
  void help_recovery();
  Ui& ui_;
  FatalWording wording_;
  CaseTable table_;
  bool enabled_ = true;
  int last_key_ = 0;
  Location silent_where_{-1};
  int silent_code_ = 0;
  int silent_count_ = 0;
};

// Runs `op` under the program's error handler (ui.errors). Returns true when the
// operation succeeded, false when its case abandoned it.
template <class Op>
bool guarded(Ui& ui, Location where, Op&& op) {
  ErrorFrame& frame = *ui.errors;
  for (;;) {
    try {
      op();
      frame.succeeded(where);
      return true;
    } catch (const machine::DosError& e) {
      if (!frame.enabled()) throw;
      if (!frame.handle(where, e.code())) return false;
    }
  }
}

}  // namespace qb::common
