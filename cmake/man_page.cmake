# koyomi_install_man_page(PAGE [COMPONENT NAME]): installs the man page PAGE
# (its section is its file name's last character; a PAGE.in is configured
# first, with @PROJECT_VERSION@ and the like) into the component NAME
# (default koyomi), compressed as distributions ship man pages: gzip -9n,
# which stores no file name or time, so the same page gives the same file.
include_guard(GLOBAL)
include(GNUInstallDirs)
find_program(KOYOMI_GZIP gzip REQUIRED)

function(koyomi_install_man_page Page)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "COMPONENT" "")
  if(NOT Arg_COMPONENT)
    set(Arg_COMPONENT koyomi)
  endif()
  get_filename_component(Name ${Page} NAME)
  string(REGEX REPLACE "\\.in$" "" Name ${Name})
  string(REGEX MATCH "[1-9]$" Section ${Name})
  if(NOT Section)
    message(FATAL_ERROR "koyomi_install_man_page: ${Page} names no section")
  endif()
  set(Plain ${CMAKE_CURRENT_BINARY_DIR}/man/${Name})
  set(Source ${CMAKE_CURRENT_SOURCE_DIR}/${Page})
  if(Page MATCHES "\\.in$")
    set(Source ${CMAKE_CURRENT_BINARY_DIR}/man/${Name}.configured)
    configure_file(${Page} ${Source} @ONLY)
  endif()
  add_custom_command(
    OUTPUT ${Plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${Source} ${Plain}
    COMMAND ${KOYOMI_GZIP} -9nf ${Plain}
    DEPENDS ${Source}
    COMMENT "Compressing the man page ${Name}"
    VERBATIM)
  add_custom_target(man_${Name} ALL DEPENDS ${Plain}.gz)
  install(FILES ${Plain}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${Section}
    COMPONENT ${Arg_COMPONENT})
endfunction()
