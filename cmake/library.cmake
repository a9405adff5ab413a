# What the installed libraries (koyomi::dates, koyomi::holidays,
# koyomi::almanac and any other that goes through koyomi_library_properties)
# share: the file names they install under, a SONAME and version when shared,
# and only their API exported (koyomi/export.h marks it; everything else is hidden, and on ELF
# cmake/exports.map keeps the standard library's instantiations in too).
# Each library that goes through it is installed by cmake/install.cmake and
# listed in koyomi.pc, in the order the libraries were declared.
# BUILD_SHARED_LIBS chooses shared or static; the project's other libraries
# stay static whatever it says.
include_guard(GLOBAL)

# koyomi_library_properties(TARGET OUTPUT_NAME BUILDING_MACRO)
function(koyomi_library_properties Target OutputName BuildingMacro)
  set_target_properties(${Target} PROPERTIES
    OUTPUT_NAME ${OutputName}
    EXPORT_NAME ${Target}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    # Static archives too, so that a user's own shared library can take them.
    POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_definitions(${Target} PRIVATE ${BuildingMacro})
  get_target_property(Type ${Target} TYPE)
  if(Type STREQUAL "SHARED_LIBRARY")
    target_compile_definitions(${Target} PUBLIC KOYOMI_SHARED)
    if(NOT WIN32 AND NOT APPLE)
      set(Exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
      target_link_options(${Target} PRIVATE "LINKER:--version-script=${Exports}")
      set_property(TARGET ${Target} APPEND PROPERTY LINK_DEPENDS ${Exports})
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY KOYOMI_INSTALLED_LIBRARIES ${Target})
endfunction()
