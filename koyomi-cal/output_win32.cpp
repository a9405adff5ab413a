// koyomi-cal's output on Windows. Into a console: UTF-16 through
// WriteConsoleW, so Japanese shows whatever the console's code page, with the
// console's virtual-terminal mode turned on for colour. Into a file or pipe:
// the UTF-8 bytes unchanged (no "\r\n"), as on POSIX.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "output_device.h"

namespace koyomi::cal {
namespace {

// errno values for what WriteFile and WriteConsoleW report, so the caller
// handles a reader that went away and a full disk as on POSIX.
int ErrnoOf(DWORD Error) {
  switch (Error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the pipe is being closed
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

bool IsConsole(HANDLE Handle, DWORD& Mode) {
  return Handle != nullptr && Handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(Handle, &Mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
  // A closed pipe already comes back from WriteFile as an error; there are
  // no signals to ignore.
  _setmode(_fileno(stderr), _O_BINARY);
}

std::chrono::sys_seconds SystemClock(std::chrono::seconds& UtcOffset) {
  const std::time_t Now = std::time(nullptr);
  // The C runtime's tm has no offset field: the local time read back as if
  // it were UTC is ahead of Now by the offset.
  std::tm Local{};
  const bool Known = localtime_s(&Local, &Now) == 0;
  const std::time_t AsUtc = Known ? _mkgmtime(&Local) : -1;
  UtcOffset = std::chrono::seconds{AsUtc != -1 ? AsUtc - Now : 0};
  return std::chrono::sys_seconds{std::chrono::seconds{Now}};
}

bool StdoutIsTerminal() {
  DWORD Mode = 0;
  return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE), Mode);
}

bool UserLocaleIsJapanese() {
  return PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_JAPANESE;
}

void WriteErrorLine(std::string_view Line) {
  const std::string Text = std::string(Line) + '\n';
  const HANDLE Handle = GetStdHandle(STD_ERROR_HANDLE);
  DWORD Mode = 0;
  if (!IsConsole(Handle, Mode)) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
    return;
  }
  // A console shows bytes as characters of its code page: UTF-16 instead.
  const int Units = MultiByteToWideChar(CP_UTF8, 0, Text.data(),
                                        static_cast<int>(Text.size()), nullptr, 0);
  std::wstring Wide(static_cast<std::size_t>(Units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                      Wide.data(), Units);
  DWORD Written = 0;
  WriteConsoleW(Handle, Wide.data(), static_cast<DWORD>(Wide.size()), &Written, nullptr);
}

struct TOutputDevice::TState {
  HANDLE Handle = GetStdHandle(STD_OUTPUT_HANDLE);
  bool Console = false;
  DWORD OriginalMode = 0;
  bool ModeChanged = false;
  bool NoVirtualTerminal = false;  // the console refused the mode
  std::string Pending;  // the start of a character split by the buffer
  std::wstring Wide;    // reused for each conversion
};

TOutputDevice::TOutputDevice() : Own(std::make_unique<TState>()) {
  Own->Console = IsConsole(Own->Handle, Own->OriginalMode);
}

TOutputDevice::~TOutputDevice() {
  // The console is the user's: leave its mode as it was found.
  if (Own->ModeChanged) SetConsoleMode(Own->Handle, Own->OriginalMode);
}

int TOutputDevice::Write(std::string_view Bytes) {
  if (!Own->Console) {
    while (!Bytes.empty()) {
      // WriteFile takes a DWORD count: 1 GiB at most a call.
      const DWORD Chunk =
          static_cast<DWORD>(std::min<std::size_t>(Bytes.size(), 1u << 30));
      DWORD Written = 0;
      if (!WriteFile(Own->Handle, Bytes.data(), Chunk, &Written, nullptr))
        return ErrnoOf(GetLastError());
      if (Written == 0) return EIO;  // no progress: do not spin
      Bytes.remove_prefix(Written);
    }
    return 0;
  }

  // Colour arrives as escape sequences, which the console draws only in its
  // virtual-terminal mode; turned on at the first one, so plain output never
  // changes the console's mode. Consoles before Windows 10 have no such
  // mode: they get the text without the sequences. (Only calendars are
  // coloured, a few KiB, so no sequence is cut by the 64 KiB buffer.)
  std::string& Text = Own->Pending;
  if (Bytes.find('\x1b') != std::string_view::npos &&
      (Own->OriginalMode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
    if (!Own->ModeChanged && !Own->NoVirtualTerminal) {
      Own->ModeChanged = SetConsoleMode(
          Own->Handle, Own->OriginalMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
      Own->NoVirtualTerminal = !Own->ModeChanged;
    }
    if (Own->NoVirtualTerminal)
      Text.append(WithoutEscapeSequences(Bytes));
    else
      Text.append(Bytes);
  } else {
    Text.append(Bytes);
  }
  const std::size_t Whole = CompleteUtf8Prefix(Text);
  if (Whole == 0) return 0;
  // Invalid bytes become U+FFFD; our output is always valid UTF-8.
  const int Units = MultiByteToWideChar(CP_UTF8, 0, Text.data(),
                                        static_cast<int>(Whole), nullptr, 0);
  Own->Wide.resize(static_cast<std::size_t>(Units));
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Whole),
                      Own->Wide.data(), Units);
  Text.erase(0, Whole);

  std::wstring_view Rest = Own->Wide;
  while (!Rest.empty()) {
    // Consoles of older Windows fail writes much over 64 KiB.
    const DWORD Chunk =
        static_cast<DWORD>(std::min<std::size_t>(Rest.size(), 16384));
    DWORD Written = 0;
    if (!WriteConsoleW(Own->Handle, Rest.data(), Chunk, &Written, nullptr))
      return ErrnoOf(GetLastError());
    if (Written == 0) return EIO;
    Rest.remove_prefix(Written);
  }
  return 0;
}

}  // namespace koyomi::cal
