/*
 * Turns a failed operation into a retry, a skip, a jump to the menu or the end of the program.
 * guarded() passes the failure to handle(), which asks the case table, prompts or counts the
 * silent failure, runs the recovery action and then applies the outcome. Successes come back
 * through succeeded().
 */
#include "common/errors.h"

#include "common/help.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"

namespace qb::common {

ErrorFrame::ErrorFrame(Ui& ui, FatalWording wording, CaseTable table)
    : ui_(ui), wording_(wording), table_(std::move(table)) {
  ui_.errors = this;
}

ErrorFrame::~ErrorFrame() {
  // Another frame may have been installed since, and its pointer must stay.
  if (ui_.errors == this) ui_.errors = nullptr;
}

void ErrorFrame::succeeded(Location where) {
  if (where == silent_where_) silent_count_ = 0;
}

void ErrorFrame::count_silent(Location where, int code) {
  if (where == silent_where_ && code == silent_code_) {
    ++silent_count_;
  } else {
    silent_where_ = where;
    silent_code_ = code;
    silent_count_ = 1;
  }
  // The first 99 failures in a row go on to their outcome; the hundredth ends the program.
  if (silent_count_ >= kMaxSilentRetries) fatal(where, code);
}

bool ErrorFrame::handle(Location where, int code) {
  ErrorCase c = table_(where, code);
  if (c.outcome == Outcome::kFatal) fatal(where, code);
  if (c.bell) bell(ui_);
  Outcome outcome = c.outcome;
  if (c.prompt.status != 0) {
    show_message_box(ui_, c.prompt.status, c.prompt.instruction, c.prompt.escape);
    KeyPress key = wait_any_key(ui_);
    last_key_ = key.ch;
    silent_count_ = 0;  // the user answered: a retry now is the user's choice
    if (c.escape_choice && !key.extended() && key.ch == kEscapeKey) {
      if (c.on_escape) c.on_escape();
      outcome = c.escape_outcome;
      // Esc replaces the recovery work as well as the outcome, so the action must not run.
      c.action = nullptr;
    }
  } else {
    count_silent(where, code);
  }
  if (c.action) c.action();
  switch (outcome) {
    case Outcome::kRetry: return true;
    case Outcome::kSkip: return false;
    case Outcome::kMenu: throw ContinueAtMenu{};
    case Outcome::kHelpRecovery:
      ui_.help.error = where.line;
      help_recovery();
      return false;
    case Outcome::kFatal: break;
  }
  // Reached when Esc chose a fatal outcome; a fatal case from the table ended above, before any
  // bell or prompt.
  fatal(where, code);
}

void ErrorFrame::help_recovery() {
  const int row = ui_.row;
  const int col = ui_.col;
  helpers::swap_screen(ui_.rt);
  if (ui_.help.disk_check) guarded(ui_, ui_.help.disk_check_location, ui_.help.disk_check);
  helpers::swap_screen(ui_.rt);
  ui_.help.loaded_help_page = 1;
  ui_.row = row;
  ui_.col = col;
  reopen_help_file(ui_);
}

void ErrorFrame::fatal(Location where, int code) {
  // Switched off first, so that a DOS error raised while ending is rethrown by guarded() and not
  // handled again.
  enabled_ = false;
  print(ui_, wording_.line_text);
  print(ui_, number_text(where.line));
  print(ui_, wording_.code_text);
  print(ui_, number_text(code));
  line_end(ui_);
  ui_.rt.machine.loader.return_to_dos(kFatalStatus);
}

}  // namespace qb::common
