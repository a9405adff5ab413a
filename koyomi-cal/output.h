// koyomi-cal's standard output and error, on POSIX and on Windows: the same
// UTF-8 bytes into a file or pipe; into a Windows console as UTF-16.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace koyomi::cal {

// Ignores the signals a failed write raises (SIGPIPE, SIGXFSZ) so that the
// failure comes back from the write instead; on Windows, puts standard error
// into binary mode so that its lines end in "\n" as on POSIX.
void PrepareStandardStreams();

// Whether standard output is a terminal (on Windows: a console).
bool StdoutIsTerminal();

// Whether the user's own locale setting outside the environment variables
// is Japanese: on Windows the user's locale; on POSIX never (the variables
// are the locale there).
bool UserLocaleIsJapanese();

// Line and a line end to standard error: UTF-8 bytes, or UTF-16 into a
// Windows console. Unbuffered.
void WriteErrorLine(std::string_view Line);

// The system clock, and in UtcOffset how far its local time is ahead of UTC
// (0 when the local time cannot be had).
std::chrono::sys_seconds SystemClock(std::chrono::seconds& UtcOffset);

// The length of the longest prefix of Text that does not end inside a
// multi-byte UTF-8 sequence. Malformed bytes count as whole characters, so
// at most the last 3 bytes are held back.
std::size_t CompleteUtf8Prefix(std::string_view Text);

// Text with its escape sequences ("\x1b[31;7m" and the like: ESC [,
// parameter bytes, a final byte) taken out, for a console that cannot draw
// them. A sequence cut off at the end of Text is taken out too.
std::string WithoutEscapeSequences(std::string_view Text);

// Standard output as the platform sees it; defined once per platform.
class TOutputDevice;

// Standard output in 64 KiB writes; a failed write fails the stream and
// keeps an errno value for the exit status (EPIPE when the reader has gone).
class TOutputBuffer : public std::streambuf {
 public:
  TOutputBuffer();
  ~TOutputBuffer() override;
  int Error() const { return WriteErrno; }

 protected:
  int_type overflow(int_type C) override;
  int sync() override;

 private:
  bool Drain();

  std::unique_ptr<TOutputDevice> Device;
  char Buffer[1 << 16];
  int WriteErrno = 0;
};

}  // namespace koyomi::cal
