// Runs koyomi-cal as a child process with a clean environment and collects
// what it writes and how it ends.
#pragma once

#include <string>
#include <vector>

namespace koyomi::cal::test {

enum class Stdout {
  Pipe,      // read to the end
  Closed,    // read the first block, then closed, as `| head -1` does
  Full,      // /dev/full: every write fails with ENOSPC
  Terminal,  // a pseudo-terminal
  // A regular file that may grow to FileLimit bytes (as under `ulimit -f`),
  // read into Out once the program has ended.
  LimitedFile,
};

struct RunResult {
  std::string Out;
  std::string Err;
  int Status = -1;  // the exit status, or 128 + the signal that ended it
};

}  // namespace koyomi::cal::test

#ifdef _WIN32
#include "run_program_win32.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace koyomi::cal::test {

inline RunResult RunProgram(const std::vector<std::string>& Args,
                            const std::vector<std::string>& Env,
                            Stdout Target = Stdout::Pipe,
                            rlim_t FileLimit = 0) {
  int OutPipe[2], ErrPipe[2];
  if (pipe(ErrPipe) != 0) return {};
  int OutFile = -1;
  if (Target == Stdout::LimitedFile) {
    const char* TempDir = std::getenv("TMPDIR");
    std::string Name = std::string(TempDir && *TempDir ? TempDir : "/tmp") +
                       "/koyomi-cal-out-XXXXXX";
    OutFile = mkstemp(Name.data());
    if (OutFile < 0) return {};
    unlink(Name.c_str());
  }
  int Master = -1, Slave = -1;
  if (Target == Stdout::Terminal) {
    if (openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0) return {};
    OutPipe[0] = Master;
    OutPipe[1] = Slave;
  } else if (pipe(OutPipe) != 0) {
    return {};
  }

  std::vector<std::string> Strings = {KOYOMI_CAL_PROGRAM};
  Strings.insert(Strings.end(), Args.begin(), Args.end());
  std::vector<char*> Argv, Envp;
  for (std::string& S : Strings) Argv.push_back(S.data());
  Argv.push_back(nullptr);
  std::vector<std::string> EnvStrings = Env;
  EnvStrings.push_back("PATH=/usr/bin:/bin");
  for (std::string& S : EnvStrings) Envp.push_back(S.data());
  Envp.push_back(nullptr);

  const pid_t Child = fork();
  if (Child == 0) {
    if (Target == Stdout::Full) {
      const int Full = open("/dev/full", O_WRONLY);
      dup2(Full, STDOUT_FILENO);
    } else if (Target == Stdout::LimitedFile) {
      rlimit Limit{};
      getrlimit(RLIMIT_FSIZE, &Limit);
      Limit.rlim_cur = FileLimit;
      setrlimit(RLIMIT_FSIZE, &Limit);
      dup2(OutFile, STDOUT_FILENO);
      close(OutFile);
    } else {
      dup2(OutPipe[1], STDOUT_FILENO);
    }
    dup2(ErrPipe[1], STDERR_FILENO);
    close(OutPipe[0]);
    close(OutPipe[1]);
    close(ErrPipe[0]);
    close(ErrPipe[1]);
    execve(Argv[0], Argv.data(), Envp.data());
    _exit(127);
  }
  close(OutPipe[1]);
  close(ErrPipe[1]);

  RunResult Result;
  pollfd Fds[2] = {{OutPipe[0], POLLIN, 0}, {ErrPipe[0], POLLIN, 0}};
  std::string* Sinks[2] = {&Result.Out, &Result.Err};
  int Open = 2;
  while (Open > 0 && poll(Fds, 2, -1) > 0) {
    for (int I = 0; I < 2; ++I) {
      if (Fds[I].fd < 0 || Fds[I].revents == 0) continue;
      char Buffer[65536];
      const ssize_t Got = read(Fds[I].fd, Buffer, sizeof Buffer);
      if (Got > 0) Sinks[I]->append(Buffer, static_cast<std::size_t>(Got));
      // A pseudo-terminal reports its end as EIO once the child is gone.
      if (Got <= 0 || (I == 0 && Target == Stdout::Closed)) {
        close(Fds[I].fd);
        Fds[I].fd = -1;
        --Open;
      }
    }
  }
  int WaitStatus = 0;
  waitpid(Child, &WaitStatus, 0);
  Result.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus)
                                        : 128 + WTERMSIG(WaitStatus);
  if (OutFile >= 0) {
    char Buffer[65536];
    ssize_t Got = 0;
    for (off_t At = 0; (Got = pread(OutFile, Buffer, sizeof Buffer, At)) > 0;
         At += Got)
      Result.Out.append(Buffer, static_cast<std::size_t>(Got));
    close(OutFile);
  }
  return Result;
}

}  // namespace koyomi::cal::test
#endif
