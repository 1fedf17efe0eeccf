# Installs the build into a fresh prefix, builds the MIME database there as shared-mime-info's
# trigger does on a desktop, and asks GLib's gio, as a file manager does, what the game's files are
# (by their extension, and by their first line when they have none) and what opens them.
#   cmake -D build=DIR -D prefix=DIR -D app_id=ID -D bindir=DIR -D datadir=DIR -P check-mime.cmake
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()
set(share ${prefix}/${datadir})

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${prefix}/${bindir}:$ENV{PATH} XDG_DATA_DIRS=${share}
                          XDG_DATA_HOME=${prefix}/nobody XDG_CONFIG_HOME=${prefix}/nobody
                          XDG_CONFIG_DIRS=${prefix}/nobody ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(update-mime-database ${share}/mime)
if(NOT EXISTS ${share}/mime/application/x-varlune.xml)
  message(FATAL_ERROR "the MIME database has no application/x-varlune")
endif()

file(MAKE_DIRECTORY ${prefix}/files)
file(WRITE ${prefix}/files/partie.varlune "une partie par son nom\n")  # known by its extension alone
file(WRITE ${prefix}/files/partie "varlune-partie 1\nfin\n")  # known by its first line
foreach(name partie.varlune partie)
  run(gio info --attributes=standard::content-type ${prefix}/files/${name})
  if(NOT output MATCHES "standard::content-type: application/x-varlune\n")
    message(FATAL_ERROR "gio does not see ${name} as a game file:\n${output}")
  endif()
endforeach()

run(update-desktop-database ${share}/applications)
run(gio mime application/x-varlune)
if(NOT output MATCHES "Default application for [^\n]*application/x-varlune[^\n]*: ${app_id}.desktop")
  message(FATAL_ERROR "Varlune is not what opens a game file:\n${output}")
endif()
message(STATUS "gio sees the game's files as application/x-varlune, opened by ${app_id}.desktop")
