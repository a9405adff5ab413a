# Installing the library: headers under include/koyomi/, every library that
# went through koyomi_library_properties (cmake/library.cmake: libkoyomi-dates,
# libkoyomi-holidays, libkoyomi-almanac), the CMake package lib/cmake/koyomi/
# (find_package(koyomi CONFIG) gives koyomi::holidays, koyomi::almanac and
# koyomi::dates) and lib/pkgconfig/koyomi.pc.
# Included after those libraries are declared. Every rule is in the install
# component "dev"; the programs' rules are elsewhere, so that a library-only
# configure installs just this.
#
# The static and the shared kind can share one prefix: each installs its own
# target file, koyomi-static-targets.cmake or koyomi-shared-targets.cmake,
# and koyomi-config.cmake picks one (see there).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KOYOMI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/koyomi)
if(BUILD_SHARED_LIBS)
  set(KOYOMI_LIBRARY_KIND shared)
else()
  set(KOYOMI_LIBRARY_KIND static)
endif()
get_property(KOYOMI_LIBRARIES GLOBAL PROPERTY KOYOMI_INSTALLED_LIBRARIES)

install(TARGETS ${KOYOMI_LIBRARIES} EXPORT koyomi-${KOYOMI_LIBRARY_KIND}-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT koyomi-${KOYOMI_LIBRARY_KIND}-targets NAMESPACE koyomi::
  FILE koyomi-${KOYOMI_LIBRARY_KIND}-targets.cmake
  DESTINATION ${KOYOMI_CMAKE_DIR} COMPONENT dev)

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

# koyomi.pc: its prefix relative to the file itself (${pcfiledir}), so that
# a moved installation still answers; its libraries each before those it
# uses, the reverse of the order they were declared in.
set(KOYOMI_PC_LIBS "")
foreach(Library IN LISTS KOYOMI_LIBRARIES)
  get_target_property(Name ${Library} OUTPUT_NAME)
  string(PREPEND KOYOMI_PC_LIBS " -l${Name}")
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "koyomi.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR "
    "relative to the prefix, not ${CMAKE_INSTALL_LIBDIR} and ${CMAKE_INSTALL_INCLUDEDIR}")
endif()
file(RELATIVE_PATH KOYOMI_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
# Written when installing: it passes KOYOMI_SHARED whenever the prefix holds
# the shared kind (this install's or an earlier one's), since -lkoyomi-holidays
# then links that.
install(CODE "
  set(Prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(KOYOMI_PC_CFLAGS \"\")
  if(EXISTS \"\${Prefix}/${KOYOMI_CMAKE_DIR}/koyomi-shared-targets.cmake\")
    set(KOYOMI_PC_CFLAGS \" -DKOYOMI_SHARED\")
  endif()
  set(KOYOMI_PC_TO_PREFIX \"${KOYOMI_PC_TO_PREFIX}\")
  set(KOYOMI_PC_LIBS \"${KOYOMI_PC_LIBS}\")
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/koyomi.pc.in\"
    \"${CMAKE_CURRENT_BINARY_DIR}/koyomi.pc\" @ONLY)
  file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/koyomi.pc\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
" COMPONENT dev)
