// Child processes for the end-to-end tests: start the built executable with arguments, its
// stdout and stderr going to files, then signal it and wait for it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace ls::testing {

struct Exit {
  bool exited = false;  // ended by exit(), not a signal
  int code = -1;        // exit code, or the signal number when !exited
};

class Child {
 public:
  // Starts `binary args...`; stdout and stderr go to the given files ("" = /dev/null).
  Child(const std::string& binary, const std::vector<std::string>& args, const std::string& outFile = "",
        const std::string& errFile = "") {
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.empty() ? "/dev/null" : outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.empty() ? "/dev/null" : errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, binary.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~Child() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int sig) const { ::kill(pid_, sig); }
  Exit Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

// Runs to the end.
inline Exit Run(const std::string& binary, const std::vector<std::string>& args,
                const std::string& outFile = "", const std::string& errFile = "") {
  Child c(binary, args, outFile, errFile);
  if (!c.started()) return {};
  return c.Wait();
}

}  // namespace ls::testing
