# Cross build for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64-posix). The posix flavour has std::thread and
# std::mutex; its runtime is linked in statically below, so each .exe imports
# only DLLs that every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOYOMI_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOYOMI_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOYOMI_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOYOMI_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw-w64 sysroot only; programs
# (python3, the shell) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KOYOMI_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread inside the .exe: no DLL beside it. No
# link time in the headers: the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# Release programs without symbols: a third of the size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
