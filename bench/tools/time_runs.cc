// time_runs RUNS COMMAND [::: COMMAND ...]: runs every command RUNS times as a whole
// process, in turn (round 1 of each, then round 2 of each, ...), after one run of each that
// is not counted, so that the machine's load falls on all of them alike. Each command is
// its program and arguments, run directly (no shell) with standard input, output and error
// on /dev/null. Prints one line a command, in order:
//   median_ms  min_ms  median_cpu_ms  max_rss_kib  exit_status
// where median_cpu_ms is the median of user and system time together, max_rss_kib the
// largest peak resident memory of its runs, and exit_status the status of its last run (a
// run that did not exit is 128 + its signal).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::vector<char*> argv;
  std::vector<double> ms;
  std::vector<double> cpu_ms;
  long max_rss_kib = 0;
  int status = 0;
};

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool run(Command& c, bool counted) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  const double start = now_ms();
  pid_t pid = 0;
  int err = posix_spawnp(&pid, c.argv[0], &files, nullptr, c.argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (err != 0) {
    std::fprintf(stderr, "time_runs: cannot start %s\n", c.argv[0]);
    return false;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  const double ms = now_ms() - start;
  c.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (counted) {
    c.ms.push_back(ms);
    auto to_ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    c.cpu_ms.push_back(to_ms(usage.ru_utime) + to_ms(usage.ru_stime));
    c.max_rss_kib = std::max(c.max_rss_kib, usage.ru_maxrss);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
  if (runs < 1) {
    std::fprintf(stderr, "usage: time_runs RUNS COMMAND [::: COMMAND ...]\n");
    return 2;
  }
  std::vector<Command> commands(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == ":::") commands.emplace_back();
    else commands.back().argv.push_back(argv[i]);
  }
  for (Command& c : commands) {
    if (c.argv.empty()) {
      std::fprintf(stderr, "time_runs: an empty command\n");
      return 2;
    }
    c.argv.push_back(nullptr);
  }
  for (Command& c : commands)
    if (!run(c, false)) return 1;
  for (int r = 0; r < runs; ++r)
    for (Command& c : commands)
      if (!run(c, true)) return 1;
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  for (Command& c : commands) {
    const double wall = median(c.ms);
    std::printf("%.3f\t%.3f\t%.3f\t%ld\t%d\n", wall, c.ms.front(), median(c.cpu_ms), c.max_rss_kib, c.status);
  }
  return 0;
}
