# Installs the build into a fresh prefix and checks that the program, the desktop entry, the
# metainfo, the MIME type, the scalable icon and each size of icon land where a desktop looks for
# them, the icons unchanged.
#   cmake -D build=DIR -D prefix=DIR -D app_id=ID -D icon_sizes=LIST -D bindir=DIR -D datadir=DIR
#         -D icons=DIR -D drawing=SVG -P check-install.cmake
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

set(expected ${bindir}/varlune
             ${datadir}/applications/${app_id}.desktop
             ${datadir}/dbus-1/services/${app_id}.service
             ${datadir}/metainfo/${app_id}.metainfo.xml
             ${datadir}/icons/hicolor/scalable/apps/${app_id}.svg
             ${datadir}/mime/packages/${app_id}.xml)
foreach(size IN LISTS icon_sizes)
  list(APPEND expected ${datadir}/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()

set(missing "")
foreach(path IN LISTS expected)
  if(NOT EXISTS ${prefix}/${path})
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Not installed: ${missing}")
endif()

foreach(size IN LISTS icon_sizes)
  file(SHA256 ${icons}/varlune-${size}.png source)
  file(SHA256 ${prefix}/${datadir}/icons/hicolor/${size}x${size}/apps/${app_id}.png installed)
  if(NOT source STREQUAL installed)
    message(FATAL_ERROR "The ${size}x${size} icon installed is not varlune-${size}.png")
  endif()
endforeach()
file(SHA256 ${drawing} source)
file(SHA256 ${prefix}/${datadir}/icons/hicolor/scalable/apps/${app_id}.svg installed)
if(NOT source STREQUAL installed)
  message(FATAL_ERROR "The scalable icon installed is not varlune.svg")
endif()
list(LENGTH expected count)
message(STATUS "${count} files installed where expected")
