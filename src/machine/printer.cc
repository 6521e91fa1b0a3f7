#include "machine/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace qb::machine {

namespace {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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
  if (!ok && errno == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

}  // namespace

bool SpoolSink::deliver(std::string_view job) {
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  off_t before = ::lseek(fd, 0, SEEK_END);
  bool ok = before >= 0 && write_all(fd, job);
  // A job that did not go in whole is taken out again.
  if (!ok && before >= 0) (void)::ftruncate(fd, before);
  return ::close(fd) == 0 && ok;
}

bool CommandSink::deliver(std::string_view job) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The command is the user's own printer setting; the shell runs it as given.
  std::string shell = "sh", flag = "-c";
  char* argv[] = {shell.data(), flag.data(), command_.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    return false;
  }
  bool written = write_to_pipe(pipe_fds[1], job);
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Printer::Printer() = default;

std::uint8_t Printer::service(const PrinterRequest& request) {
  ++service_calls_;
  if (simulated_times_ != 0) {
    if (simulated_times_ > 0) --simulated_times_;
    return simulated_status_;
  }
  if (request.function == PrinterRequest::kPrint) {
    if (!sink_ || !sink_->write(request.text)) return printer_status::kIoError | printer_status::kSelected;
  }
  return printer_status::kReady;
}

std::uint8_t Printer::request(const PrinterRequest& request) {
  Service next = [this](const PrinterRequest& r) { return service(r); };
  if (hook_) return hook_(request, next);
  return next(request);
}

bool Printer::end_job() { return !sink_ || sink_->end_job(); }

void Printer::discard_job() {
  if (sink_) sink_->discard_job();
}

}  // namespace qb::machine
