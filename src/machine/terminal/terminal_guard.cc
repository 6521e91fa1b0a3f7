#include "machine/terminal/terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "machine/terminal/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

constexpr std::array<int, 9> kSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV,
                                         SIGABRT, SIGBUS, SIGFPE,  SIGILL};
constexpr std::size_t kResetCapacity = 256;

// A signal handler can reach only static storage, so what restoring needs is kept here,
// filled in before the handlers can use it: the one piece of process-wide state of the
// terminal front end.
struct GuardState {
  std::atomic<bool> taken{false};
  bool began = false;
  bool exit_hook = false;
  int fd = -1;
  bool have_modes = false;
  termios modes{};
  // The terminal's own sequences for plain attributes, a normal cursor (and its style),
  // keypad off and the normal screen, written by the signal handler (which cannot call
  // curses).
  std::array<char, kResetCapacity> reset{};
  std::size_t reset_length = 0;
  std::array<bool, kSignals.size()> caught{};
  std::array<struct sigaction, kSignals.size()> previous{};
};

constinit GuardState g_guard;

// Appends a terminfo string without its padding ("$<5>"), if it fits.
void append_capability(const char* name) {
  const char* value = terminfo_string(name);
  if (value == nullptr) return;
  std::string_view s(value);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      std::size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    if (g_guard.reset_length == kResetCapacity) return;
    g_guard.reset[g_guard.reset_length++] = s[i];
  }
}

void release_signals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (g_guard.caught[i]) sigaction(kSignals[i], &g_guard.previous[i], nullptr);
    g_guard.caught[i] = false;
  }
  g_guard.began = false;
}

// Async-signal-safe: only write(2) and tcsetattr(3).
void restore_from_signal() {
  if (!g_guard.taken.exchange(false)) return;
  std::size_t done = 0;
  while (done < g_guard.reset_length) {
    ssize_t n = write(g_guard.fd, g_guard.reset.data() + done, g_guard.reset_length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (g_guard.have_modes) tcsetattr(g_guard.fd, TCSANOW, &g_guard.modes);
}

extern "C" void on_fatal_signal(int sig, siginfo_t* info, void*) {
  int saved_errno = errno;
  restore_from_signal();
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == sig) sigaction(sig, &g_guard.previous[i], nullptr);
  }
  // A signal sent by a process is sent again, to take its earlier course (for the
  // terminating signals, ending the program by that signal) once this handler returns. A
  // fault raised by the processor recurs by itself when the faulting instruction runs
  // again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
  errno = saved_errno;
}

extern "C" void restore_at_exit() { restore_terminal_now(); }

}  // namespace

void restore_terminal_now() {
  if (!g_guard.taken.exchange(false)) return;
  // The cursor style the front end may have set (Ss) goes back to the terminal's own.
  const char* style_reset = terminfo_string("Se");
  if (terminfo_string("Ss") != nullptr && style_reset != nullptr) putp(style_reset);
  endwin();
  std::fflush(stdout);
  release_signals();
}

bool terminal_taken() { return g_guard.taken.load(); }

namespace terminal_guard {

void begin(int tty_fd) {
  if (g_guard.taken.load() || g_guard.began) {
    throw std::logic_error("the terminal is already in use by a terminal front end");
  }
  g_guard.fd = tty_fd;
  g_guard.have_modes = tcgetattr(tty_fd, &g_guard.modes) == 0;
  g_guard.reset_length = 0;
  if (!g_guard.exit_hook) g_guard.exit_hook = std::atexit(restore_at_exit) == 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    if (sigaction(kSignals[i], nullptr, &previous) != 0) continue;
    // A signal the program was started ignoring (nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN && !(previous.sa_flags & SA_SIGINFO)) continue;
    g_guard.previous[i] = previous;
    g_guard.caught[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
  g_guard.began = true;
}

void arm() {
  g_guard.reset_length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  if (terminfo_string("Ss") != nullptr) append_capability("Se");
  g_guard.taken.store(true);
}

void cancel() { release_signals(); }

}  // namespace terminal_guard

}  // namespace qb::machine
