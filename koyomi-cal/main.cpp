// koyomi-cal: reads the command line, the environment and the clock, and
// writes what the library formats to standard output.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <vector>

#include "holidays/holidays.h"
#include "koyomi-cal/help.h"
#include "koyomi-cal/holiday_list.h"
#include "koyomi-cal/layout.h"
#include "koyomi-cal/options.h"

namespace {

using namespace koyomi::cal;

constexpr int kExitNoHoliday = 1;
constexpr int kExitUsage = 2;
constexpr int kExitWriteError = 3;

// DTSTAMP when SOURCE_DATE_EPOCH is unset: fixed, so that the same list
// gives the same file.
constexpr std::chrono::sys_seconds kDefaultStamp{
    std::chrono::sys_days{std::chrono::year{2000} / 1 / 1}};
// 9999-12-31T23:59:59Z, the last stamp an iCalendar date-time can hold.
constexpr long long kLastStamp = 253402300799;

// Standard output in 64 KiB writes; a failed write fails the stream and
// keeps errno for the exit status.
class OutputBuffer : public std::streambuf {
 public:
  OutputBuffer() { setp(Buffer, Buffer + sizeof Buffer); }
  int Error() const { return WriteErrno; }

 protected:
  int_type overflow(int_type C) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(C, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(C);
      pbump(1);
    }
    return traits_type::not_eof(C);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* Next = pbase();
    while (Next < pptr() && WriteErrno == 0) {
      const ssize_t Written =
          ::write(STDOUT_FILENO, Next, static_cast<std::size_t>(pptr() - Next));
      if (Written >= 0)
        Next += Written;
      else if (errno != EINTR)
        WriteErrno = errno;
    }
    setp(Buffer, Buffer + sizeof Buffer);
    return WriteErrno == 0;
  }

  char Buffer[1 << 16];
  int WriteErrno = 0;
};

std::string_view Env(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? Value : "";
}

int Usage(std::string_view Message) {
  std::fprintf(stderr, "koyomi-cal: %.*s\n", static_cast<int>(Message.size()),
               Message.data());
  return kExitUsage;
}

// The system clock, and how far its local time is ahead of UTC.
std::chrono::sys_seconds Clock(std::chrono::seconds& UtcOffset) {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  UtcOffset = std::chrono::seconds{
      localtime_r(&Now, &Local) != nullptr ? Local.tm_gmtoff : 0};
  return std::chrono::sys_seconds{std::chrono::seconds{Now}};
}

std::chrono::sys_seconds IcsStamp() {
  const std::string_view Text = Env("SOURCE_DATE_EPOCH");
  if (Text.empty() || Text.size() > 12 ||
      Text.find_first_not_of("0123456789") != std::string_view::npos)
    return kDefaultStamp;
  const long long Seconds = std::atoll(std::string(Text).c_str());
  return Seconds <= kLastStamp
             ? std::chrono::sys_seconds{std::chrono::seconds{Seconds}}
             : kDefaultStamp;
}

// A failed write comes back from write() as an error for the exit status,
// never as a signal that ends the program unreported: a closed pipe as
// EPIPE, a file-size limit (ulimit -f) as EFBIG.
void ReportWriteFailuresAsErrors() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

Style LookOf(const Options& Chosen) {
  return {
      Chosen.Lang.value_or(
          LanguageFromLocale(Env("LC_ALL"), Env("LC_TIME"), Env("LANG"))),
      UseColor(Chosen.Color, ::isatty(STDOUT_FILENO) == 1, Env("NO_COLOR"))};
}

}  // namespace

int main(int argc, char** argv) {
  ReportWriteFailuresAsErrors();

  const std::vector<std::string_view> Args(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  const ParseResult Parsed = ParseArguments(Args);
  if (!Parsed.Ok()) return Usage(Parsed.Error);
  const Options& Chosen = Parsed.Value;
  // Checked for every command: a malformed KOYOMI_TODAY is a bad setting.
  std::chrono::seconds UtcOffset{};
  const std::chrono::sys_seconds Now = Clock(UtcOffset);
  const DateParseResult Today =
      ResolveToday(Chosen, Env("KOYOMI_TODAY"), Now, UtcOffset);
  if (!Today.Ok()) return Usage(Today.Error);

  OutputBuffer Buffer;
  std::ostream Out(&Buffer);
  int Status = 0;
  switch (Chosen.Action) {
    case Command::Help:
      Out << HelpText();
      break;
    case Command::Version:
      Out << VersionText();
      break;
    case Command::Calendar:
      Out << FormatCalendar(Chosen.View, Chosen.Year, Chosen.Month, Today.Date,
                            LookOf(Chosen));
      break;
    case Command::Holidays:
      WriteHolidayList(Out,
                       {Chosen.FromYear, Chosen.ToYear, Chosen.Format,
                        Chosen.Lang.value_or(Language::Japanese), IcsStamp()});
      break;
    case Command::Check: {
      const std::u16string_view Name =
          koyomi::HolidayName(koyomi::ToSerial(Chosen.CheckDate));
      if (Name.empty()) return kExitNoHoliday;
      Out << DisplayName(Name, Chosen.Lang.value_or(Language::Japanese))
          << '\n';
      break;
    }
  }
  Out.flush();
  if (const int Error = Buffer.Error(); Error != 0) {
    if (Error == EPIPE) return Status;  // the reader has gone: end quietly
    std::fprintf(stderr, "koyomi-cal: cannot write the output: %s\n",
                 std::strerror(Error));
    return kExitWriteError;
  }
  return Status;
}
