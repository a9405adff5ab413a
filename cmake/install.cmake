# Installing the library: headers under include/koyomi/, libkoyomi-dates,
# libkoyomi-holidays and libkoyomi-almanac, the CMake package
# lib/cmake/koyomi/ (find_package(koyomi CONFIG) gives koyomi::holidays,
# koyomi::almanac and koyomi::dates) and lib/pkgconfig/koyomi.pc.
# Every rule is in the install component "dev"; the programs' rules are
# elsewhere, so that a library-only configure installs just this.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KOYOMI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/koyomi)

install(TARGETS dates holidays almanac EXPORT koyomi-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT koyomi-targets NAMESPACE koyomi::
  FILE koyomi-targets.cmake DESTINATION ${KOYOMI_CMAKE_DIR} COMPONENT dev)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/koyomi-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/koyomi-config.cmake
  INSTALL_DESTINATION ${KOYOMI_CMAKE_DIR})
# 1.x serves any program written against 1.y.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/koyomi-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/koyomi-config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/koyomi-config-version.cmake
  DESTINATION ${KOYOMI_CMAKE_DIR} COMPONENT dev)

# koyomi.pc, written when installing so that its prefix is the one installed
# to (cmake --install --prefix, a package's /usr), DESTDIR left out.
set(KOYOMI_PC_CFLAGS "")
if(BUILD_SHARED_LIBS)
  set(KOYOMI_PC_CFLAGS " -DKOYOMI_SHARED")
endif()
install(CODE "
  set(KOYOMI_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(KOYOMI_PC_CFLAGS \"${KOYOMI_PC_CFLAGS}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/koyomi.pc.in\"
    \"${CMAKE_CURRENT_BINARY_DIR}/koyomi.pc\" @ONLY)
  file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/koyomi.pc\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
" COMPONENT dev)
