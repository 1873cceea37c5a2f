cmake_minimum_required(VERSION 3.25)
# Starts tessaly as a real window under Xvfb, once without a document and once with a contract
# written by the library, and keeps a picture of each window in the build tree.
# Run as: cmake -DXVFB_RUN=... -DTESSALY=... -DWRITER=... -DWORK=... -DSCREENSHOTS=...
#               -DSUPPRESSIONS=... -P end_to_end.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${SCREENSHOTS}")
set(contract "${WORK}/C-100.con")
execute_process(COMMAND "${WRITER}" "${contract}" RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the sample contract could not be written")
endif()

function(run_editor picture)
  file(REMOVE "${picture}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "XDG_CONFIG_HOME=${WORK}/config" "HOME=${WORK}" "TESSALY_SCREENSHOT=${picture}"
            "LSAN_OPTIONS=suppressions=${SUPPRESSIONS}" --unset=QT_QPA_PLATFORM
            "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" "${TESSALY}" ${ARGN}
    RESULT_VARIABLE result
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tessaly ${ARGN} ended with ${result}")
  endif()
  file(SIZE "${picture}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "no picture of tessaly ${ARGN}")
  endif()
  message("tessaly ${ARGN}: ${picture}")
endfunction()

run_editor("${SCREENSHOTS}/tessaly-no-document.png")
run_editor("${SCREENSHOTS}/tessaly-contract.png" "${contract}")

# The window was closed normally, so its settings were saved.
file(READ "${WORK}/config/Vandrel/Pelquist/Tessaly.ini" registry)
if(NOT registry MATCHES "SplitterPos=" OR NOT registry MATCHES "File1=${contract}")
  message(FATAL_ERROR "the settings were not saved at exit:\n${registry}")
endif()
