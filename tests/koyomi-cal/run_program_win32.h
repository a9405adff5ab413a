// RunProgram on Windows: CreateProcessW with pipes, or with a console of the
// test's own standing in for a terminal. Included by run_program.h.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace koyomi::cal::test {
namespace win32 {

inline std::wstring Wide(const std::string& Text) {
  std::wstring Out(Text.size(), L'\0');
  const int Units = MultiByteToWideChar(CP_UTF8, 0, Text.data(),
                                        static_cast<int>(Text.size()),
                                        Out.data(), static_cast<int>(Out.size()));
  Out.resize(static_cast<std::size_t>(Units));
  return Out;
}

// One argument as the C runtime's command-line parser reads it back:
// quoted, with backslashes doubled only before a quote.
inline void AppendQuoted(std::wstring& Line, const std::wstring& Arg) {
  Line += L'"';
  std::size_t Backslashes = 0;
  for (const wchar_t C : Arg) {
    if (C == L'\\') {
      ++Backslashes;
      continue;
    }
    Line.append(C == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
    Backslashes = 0;
    Line += C;
  }
  Line.append(2 * Backslashes, L'\\');
  Line += L'"';
}

// Reads Pipe to its end (or, with FirstBlockOnly, one block) into Sink.
inline void Drain(HANDLE Pipe, std::string& Sink, bool FirstBlockOnly) {
  char Buffer[65536];
  DWORD Got = 0;
  while (ReadFile(Pipe, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0) {
    Sink.append(Buffer, Got);
    if (FirstBlockOnly) break;
  }
  CloseHandle(Pipe);
}

// The test's own console, made once; a console needs a display under Wine
// (KOYOMI_WINE_GUI=1). The test's standard handles stay where they were.
inline HANDLE TestConsole() {
  static const HANDLE Screen = [] {
    const HANDLE Saved[3] = {GetStdHandle(STD_INPUT_HANDLE),
                             GetStdHandle(STD_OUTPUT_HANDLE),
                             GetStdHandle(STD_ERROR_HANDLE)};
    FreeConsole();
    const bool Made = AllocConsole();
    SetStdHandle(STD_INPUT_HANDLE, Saved[0]);
    SetStdHandle(STD_OUTPUT_HANDLE, Saved[1]);
    SetStdHandle(STD_ERROR_HANDLE, Saved[2]);
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    return Made ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherit,
                              OPEN_EXISTING, 0, nullptr)
                : INVALID_HANDLE_VALUE;
  }();
  return Screen;
}

inline void ClearConsole(HANDLE Screen) {
  CONSOLE_SCREEN_BUFFER_INFO Info;
  GetConsoleScreenBufferInfo(Screen, &Info);
  DWORD Done = 0;
  const DWORD Cells = static_cast<DWORD>(Info.dwSize.X * Info.dwSize.Y);
  FillConsoleOutputCharacterW(Screen, L' ', Cells, {0, 0}, &Done);
  FillConsoleOutputAttribute(Screen, Info.wAttributes, Cells, {0, 0}, &Done);
  SetConsoleCursorPosition(Screen, {0, 0});
}

// The console's characters down to the cursor's line, one line each with
// trailing blanks trimmed, in UTF-8. Wine 8's console keeps escape sequences
// as characters, so colour reads back as written; a Windows 10 console turns
// them into attributes.
inline std::string ConsoleText(HANDLE Screen) {
  CONSOLE_SCREEN_BUFFER_INFO Info;
  GetConsoleScreenBufferInfo(Screen, &Info);
  std::string Text;
  std::wstring Row(static_cast<std::size_t>(Info.dwSize.X), L' ');
  for (SHORT Y = 0; Y <= Info.dwCursorPosition.Y; ++Y) {
    DWORD Got = 0;
    ReadConsoleOutputCharacterW(Screen, Row.data(), Info.dwSize.X, {0, Y}, &Got);
    std::wstring Line = Row.substr(0, Got);
    Line.erase(Line.find_last_not_of(L' ') + 1);
    const int Bytes = WideCharToMultiByte(CP_UTF8, 0, Line.data(),
                                          static_cast<int>(Line.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string Utf8(static_cast<std::size_t>(Bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Line.data(), static_cast<int>(Line.size()),
                        Utf8.data(), Bytes, nullptr, nullptr);
    Text += Utf8 + '\n';
  }
  return Text;
}

}  // namespace win32

inline RunResult RunProgram(const std::vector<std::string>& Args,
                            const std::vector<std::string>& Env,
                            Stdout Target = Stdout::Pipe) {
  using namespace win32;
  std::wstring Line;
  AppendQuoted(Line, Wide(KOYOMI_CAL_PROGRAM));
  for (const std::string& A : Args) {
    Line += L' ';
    AppendQuoted(Line, Wide(A));
  }
  // The given variables, plus what any Windows process needs to start.
  std::wstring Block;
  for (const std::string& E : Env) Block += Wide(E) + L'\0';
  for (const wchar_t* Name : {L"SystemRoot", L"PATH", L"WINEPREFIX"}) {
    wchar_t Value[4096];
    const DWORD Length = GetEnvironmentVariableW(Name, Value, 4096);
    if (Length > 0 && Length < 4096)
      Block += std::wstring(Name) + L'=' + Value + L'\0';
  }
  Block += L'\0';

  SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
  HANDLE OutRead = nullptr, OutWrite = nullptr, ErrRead = nullptr,
         ErrWrite = nullptr;
  RunResult Result;

  HANDLE Console = nullptr;
  if (Target == Stdout::Terminal) {
    // The child shares the test's console and writes both streams into it,
    // as into a terminal; what it drew is read back as characters. (Under
    // Wine a pipe given beside a console stays open after the child ends.)
    Console = TestConsole();
    if (Console == INVALID_HANDLE_VALUE) return {};
    ClearConsole(Console);
    OutWrite = ErrWrite = Console;
  } else {
    if (!CreatePipe(&ErrRead, &ErrWrite, &Inherit, 0)) return {};
    SetHandleInformation(ErrRead, HANDLE_FLAG_INHERIT, 0);
    if (Target == Stdout::Full) {
      // Wine shows the host's files on drive Z:; every write to the host's
      // /dev/full fails as a full disk.
      OutWrite = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, 0, &Inherit,
                             OPEN_EXISTING, 0, nullptr);
    } else if (CreatePipe(&OutRead, &OutWrite, &Inherit, 0)) {
      SetHandleInformation(OutRead, HANDLE_FLAG_INHERIT, 0);
    }
  }
  if (OutWrite == nullptr || OutWrite == INVALID_HANDLE_VALUE) return {};
  STARTUPINFOW Start{};
  Start.cb = sizeof Start;
  Start.dwFlags = STARTF_USESTDHANDLES;
  Start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  Start.hStdOutput = OutWrite;
  Start.hStdError = ErrWrite;

  PROCESS_INFORMATION Child{};
  const BOOL Started = CreateProcessW(
      nullptr, Line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      Block.data(), nullptr, &Start, &Child);
  // Only the child holds the writing ends now, so the reads below end when
  // it does.
  if (Console == nullptr) {
    CloseHandle(OutWrite);
    CloseHandle(ErrWrite);
  }
  if (!Started) return {};

  std::thread Errors;
  if (ErrRead != nullptr)
    Errors = std::thread(Drain, ErrRead, std::ref(Result.Err), false);
  std::thread Output;
  if (OutRead != nullptr)
    Output = std::thread(Drain, OutRead, std::ref(Result.Out),
                         Target == Stdout::Closed);
  WaitForSingleObject(Child.hProcess, INFINITE);
  if (Output.joinable()) Output.join();
  if (Errors.joinable()) Errors.join();
  if (Console != nullptr) Result.Out = ConsoleText(Console);
  DWORD Code = 0;
  GetExitCodeProcess(Child.hProcess, &Code);
  Result.Status = static_cast<int>(Code);
  CloseHandle(Child.hThread);
  CloseHandle(Child.hProcess);
  return Result;
}

}  // namespace koyomi::cal::test
