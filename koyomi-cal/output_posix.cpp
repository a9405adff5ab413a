// koyomi-cal's output on POSIX systems: write(2) on file descriptor 1.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "output_device.h"

namespace koyomi::cal {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe comes back as EPIPE
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit comes back as EFBIG
}

bool StdoutIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool UserLocaleIsJapanese() { return false; }

void WriteErrorLine(std::string_view Line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(Line.size()), Line.data());
}

std::chrono::sys_seconds SystemClock(std::chrono::seconds& UtcOffset) {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  UtcOffset = std::chrono::seconds{localtime_r(&Now, &Local) != nullptr ? Local.tm_gmtoff : 0};
  return std::chrono::sys_seconds{std::chrono::seconds{Now}};
}

struct TOutputDevice::TState {};

TOutputDevice::TOutputDevice() = default;
TOutputDevice::~TOutputDevice() = default;

int TOutputDevice::Write(std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t Written = ::write(STDOUT_FILENO, Bytes.data(), Bytes.size());
    if (Written >= 0)
      Bytes.remove_prefix(static_cast<std::size_t>(Written));
    else if (errno != EINTR)
      return errno;
  }
  return 0;
}

}  // namespace koyomi::cal
