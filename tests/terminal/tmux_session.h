#pragma once
// A private tmux server for driving the terminal front end from tests: one pane of 80x25
// running a plain shell, fed with send-keys and read with capture-pane.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace qb::test {

// Runs a shell command and returns its standard output.
inline std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline bool tmux_installed() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

class TmuxSession {
 public:
  static constexpr const char* kName = "qb";

  // `term`: the pane's terminal type; `environment`: the locale and any other variables of
  // the pane's shell.
  explicit TmuxSession(const std::string& term = "tmux-256color", const std::string& environment = "LC_ALL=C.UTF-8") {
    std::random_device rd;
    socket_ = "qbterm-" + std::to_string(getpid()) + "-" + std::to_string(rd());
    std::string shell = "env -i PATH=/usr/bin:/bin TERM=" + term + " " + environment + " HOME=/tmp PS1='$ ' sh";
    tmux("new-session -d -s " + std::string(kName) + " -x 80 -y 25 " + shell_quote(shell) +
         " \\; set-option -g status off");
  }
  ~TmuxSession() { tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs a tmux command on this server; returns its output.
  std::string tmux(const std::string& args) const {
    return run_command("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
  }
  // Key names as tmux knows them ("F1", "C-Left", "Enter"), separated by blanks.
  void send_keys(const std::string& keys) const {
    tmux("send-keys -t " + std::string(kName) + " " + keys);
  }
  // Literal text, typed.
  void type(const std::string& text) const {
    tmux("send-keys -t " + std::string(kName) + " -l " + shell_quote(text));
  }
  // The pane's visible text; with `escapes`, with its SGR colour sequences.
  std::string capture(bool escapes = false) const {
    return tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t " + kName);
  }
  // From now on everything the pane is sent goes into `file` as well.
  void keep_bytes(const std::string& file) const {
    tmux("pipe-pane -o -t " + std::string(kName) + " " + shell_quote("cat > " + file));
  }
  // A tmux format for the pane, such as "#{alternate_on}".
  std::string format(const std::string& fmt) const {
    std::string out = tmux("display-message -p -t " + std::string(kName) + " " + shell_quote(fmt));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Polls the pane's text until `ready` accepts it; false after a generous time.
  bool wait_for(const std::function<bool(const std::string&)>& ready) const {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
      if (ready(capture())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool wait_for_text(const std::string& text) const {
    return wait_for([&](const std::string& s) { return s.find(text) != std::string::npos; });
  }

 private:
  std::string socket_;
};

}  // namespace qb::test
