#include "machine/command_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "machine/stamped_file.h"
#include "machine/write_all.h"

extern char** environ;

namespace qb::machine {

namespace {

// Signals the command starts with their default action, whatever this program ignores.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD};

// Writes into a pipe whose reader may have gone: the write then fails with EPIPE instead of
// the SIGPIPE ending the program. SIGPIPE is blocked for the write, and one it raised is
// taken before the old mask comes back.
bool write_to_pipe(int fd, std::string_view bytes) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  bool was_pending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  bool ok = write_all(fd, bytes);
  int err = errno;
  if (!ok && err == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return ok;
}

// The log, opened for appending (made with its folder when missing); /dev/null when it
// cannot be.
int open_log(const std::filesystem::path& log) {
  std::error_code ec;
  std::filesystem::create_directories(log.parent_path(), ec);
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  return fd;
}

void log_line(int fd, const std::string& text) {
  std::tm now = local_time_now();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &now);
  (void)write_all(fd, stamp + text + "\n");
}

// Runs the command with `input` on its standard input and its output into `log_fd`; the
// empty text when it took the input and exited with status 0, else why not.
std::string run_command(const std::string& command, std::string_view input, int log_fd) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, log_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, log_fd, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : kDefaultSignals) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string shell = "sh", flag = "-c", line = command;
  char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    return std::string("cannot start /bin/sh: ") + std::strerror(spawned);
  }
  bool written = write_to_pipe(pipe_fds[1], input);
  int write_error = errno;
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("cannot wait for the command: ") + std::strerror(errno);
  }
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "the command exited with status " + std::to_string(WEXITSTATUS(status));
  if (!written)
    return write_error == EPIPE ? "the command ended before it had read the whole job"
                                : std::string("cannot send the job: ") + std::strerror(write_error);
  return "";
}

}  // namespace

bool CommandPrinter::print(const PrintedJob& job) {
  const std::string what = (job.name.empty() ? std::string(kUnnamedPrintJob) : job.name) + " (" +
                           std::to_string(job.pages.size()) + (job.pages.size() == 1 ? " page" : " pages") +
                           (input_ == CommandInput::kPdf ? ", PDF" : ", text") + ")";
  int log_fd = open_log(log_);
  log_line(log_fd, what + " to: " + command_);
  std::string failure;
  try {
    failure = run_command(command_, input_ == CommandInput::kPdf ? pdf_.make(job) : job.text(), log_fd);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  log_line(log_fd, failure.empty() ? what + " printed" : what + " not printed: " + failure);
  ::close(log_fd);
  if (!failure.empty()) note_error("the printer command \"" + command_ + "\" failed: " + failure + " (see " +
                                   log_.string() + ")");
  return failure.empty();
}

}  // namespace qb::machine
