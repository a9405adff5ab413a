# Lists the holidays of the years 1 to 9999 in every format and language and
# compares each list's SHA-256 with the stored one; the lists are too large
# to store themselves (and are deleted again when they match, 80 MB in all).
# KOYOMI_UPDATE_EXPECTED=1 rewrites the digests.
# Usage: cmake -DRUNNER=a|b -DPROGRAM=koyomi-cal -DDIGESTS=file -DWORK=dir -P
string(REPLACE "|" ";" Runner "${RUNNER}")
unset(ENV{SOURCE_DATE_EPOCH})  # the default stamp, as stored
file(MAKE_DIRECTORY "${WORK}")

set(Actual "")
foreach(Format text csv json ics)
  foreach(Lang ja en)
    set(Name "holidays_1..9999_format=${Format}_lang=${Lang}")
    execute_process(
      COMMAND ${Runner} ${PROGRAM} --holidays 1..9999 --format ${Format} --lang ${Lang}
      OUTPUT_FILE "${WORK}/${Name}" RESULT_VARIABLE Status)
    if(NOT Status EQUAL 0)
      message(FATAL_ERROR "${Name}: exit status ${Status}")
    endif()
    file(SHA256 "${WORK}/${Name}" Digest)
    string(APPEND Actual "${Digest}  ${Name}\n")
  endforeach()
endforeach()

if(DEFINED ENV{KOYOMI_UPDATE_EXPECTED})
  file(WRITE "${DIGESTS}" "${Actual}")
endif()
file(READ "${DIGESTS}" Expected)
if(NOT Actual STREQUAL Expected)
  message(FATAL_ERROR "digests differ from ${DIGESTS}:\n${Actual}"
    "The lists are kept in ${WORK}.")
endif()
file(REMOVE_RECURSE "${WORK}")
