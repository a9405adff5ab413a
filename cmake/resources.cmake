# The Windows resources' generated parts, made from the project's version
# alone (project(... VERSION ...)) into KOYOMI_RESOURCE_DIR, which both
# programs' resource scripts take as an include folder: the version record
# (version.rc, from version.rc.in here) and each program's manifest (from
# its folder's PROGRAM.manifest.in). Configured on every platform: the Linux
# build compiles koyomi.rc too, to check it.
include_guard(GLOBAL)

set(KOYOMI_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
# Windows writes a version as four numbers; the fourth is always 0 here.
set(KOYOMI_RC_VERSION
  "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(KOYOMI_WINDOWS_VERSION
  "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${KOYOMI_RESOURCE_DIR}/version.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/window/koyomi.manifest.in
  ${KOYOMI_RESOURCE_DIR}/koyomi.manifest @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/koyomi-cal/koyomi-cal.manifest.in
  ${KOYOMI_RESOURCE_DIR}/koyomi-cal.manifest @ONLY)
