// What the installed libraries show to their users. Static builds export
// nothing special; a shared build marks the API alone, everything else is
// hidden (the targets compile with hidden visibility).
//
// KOYOMI_SHARED: the libraries are shared; their CMake targets and koyomi.pc
// pass it on to every user. KOYOMI_DATES_BUILDING, KOYOMI_HOLIDAYS_BUILDING
// and KOYOMI_ALMANAC_BUILDING: set only while compiling that library itself.
#pragma once

// Every installed header includes this before any code of its own: one
// clear line for a program compiled as C++17 or older, ahead of the errors
// of what such a compiler cannot read (std::chrono::sys_days and the rest).
#if !defined(__cplusplus) || \
    (__cplusplus < 202002L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 202002L))
#error "The Koyomi library needs C++20: compile with -std=c++20 (or later)"
#endif

#if defined(KOYOMI_SHARED)
#if defined(_WIN32)
#define KOYOMI_DETAIL_EXPORT __declspec(dllexport)
#define KOYOMI_DETAIL_IMPORT __declspec(dllimport)
#else
#define KOYOMI_DETAIL_EXPORT __attribute__((visibility("default")))
#define KOYOMI_DETAIL_IMPORT __attribute__((visibility("default")))
#endif
#else
#define KOYOMI_DETAIL_EXPORT
#define KOYOMI_DETAIL_IMPORT
#endif

#if defined(KOYOMI_DATES_BUILDING)
#define KOYOMI_DATES_API KOYOMI_DETAIL_EXPORT
#else
#define KOYOMI_DATES_API KOYOMI_DETAIL_IMPORT
#endif

#if defined(KOYOMI_HOLIDAYS_BUILDING)
#define KOYOMI_HOLIDAYS_API KOYOMI_DETAIL_EXPORT
#else
#define KOYOMI_HOLIDAYS_API KOYOMI_DETAIL_IMPORT
#endif

#if defined(KOYOMI_ALMANAC_BUILDING)
#define KOYOMI_ALMANAC_API KOYOMI_DETAIL_EXPORT
#else
#define KOYOMI_ALMANAC_API KOYOMI_DETAIL_IMPORT
#endif
