#pragma once
// Puts the terminal back the way the shell had it, whatever ends the run: a normal end, a
// fatal error, or a signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT and the fault signals).

namespace qb::machine {

// Restores the terminal now, if the terminal front end has it: ends curses mode (modes,
// cursor, the normal screen). Safe to call at any time and any number of times; only the
// first call after the terminal was taken does anything. For the application's fatal
// error path; it is also run at exit.
void restore_terminal_now();

// True while the terminal front end has the terminal (from its start until it is
// restored).
bool terminal_taken();

namespace terminal_guard {

// Before curses starts: saves the terminal's modes from `tty_fd` and catches the fatal
// signals. Throws std::logic_error when the terminal is already taken.
void begin(int tty_fd);
// After curses has started: the terminal is taken, and restored from now on.
void arm();
// Curses failed to start: lets the signals go as they were.
void cancel();

}  // namespace terminal_guard

}  // namespace qb::machine
