// A private runtime directory for a program started without XDG_RUNTIME_DIR
// (a root shell, su, CI): Qt warns on every start without one. Header-only so
// that it needs nothing from the build but an include.
#pragma once

#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace koyomi::platform {

// When XDG_RUNTIME_DIR is unset or empty, sets it to TMPDIR (default /tmp)
// followed by "/koyomi-runtime-UID", made if missing; an existing one is used
// only when it is a directory (not a symbolic link) owned by this user with
// mode 0700, else a fresh mkdtemp directory beside it is. Call before Qt
// starts. Does nothing on Windows, or when no directory can be made (Qt then
// warns as before).
inline void EnsurePrivateRuntimeDir() {
#if !defined(_WIN32)
  const char* Current = std::getenv("XDG_RUNTIME_DIR");
  if (Current != nullptr && *Current != '\0') return;
  const char* Tmp = std::getenv("TMPDIR");
  std::string Dir = Tmp != nullptr && *Tmp != '\0' ? Tmp : "/tmp";
  Dir += "/koyomi-runtime-" + std::to_string(geteuid());
  if (::mkdir(Dir.c_str(), 0700) == 0) ::chmod(Dir.c_str(), 0700);  // past the umask
  struct stat Info {};
  const bool Private = ::lstat(Dir.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode) &&
                       Info.st_uid == geteuid() && (Info.st_mode & 07777) == 0700;
  if (!Private) {
    std::string Fresh = Dir + "-XXXXXX";
    if (::mkdtemp(Fresh.data()) == nullptr) return;
    Dir = Fresh;
  }
  ::setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
#endif
}

}  // namespace koyomi::platform
