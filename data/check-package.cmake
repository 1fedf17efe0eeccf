# The Debian package, made and checked as a packager would, one step at a time:
#   cmake -D step=STEP -D build=DIR -D out=DIR -D version=V -D bindir=DIR -D app_id=ID
#         -P check-package.cmake
#   make      cpack -G DEB in the build folder, the package left in out/
#   contents  dpkg-deb lists the program, the desktop entry, the metainfo, the MIME type, every icon
#             (the scalable one and each size), the manual page and the documents, and the
#             run-time needs among the dependencies
#   runs      the package unpacked into out/root runs --version from there, and appstreamcli
#             compose lists the game from that tree with its 64 and 128 pixel icons
#   lintian   lintian finds no error
set(deb ${out}/varlune_${version}_amd64.deb)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect text what)
  foreach(needed IN LISTS ARGN)
    string(FIND "${text}" "${needed}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks ${needed}:\n${text}")
    endif()
  endforeach()
endfunction()

if(step STREQUAL "make")
  file(REMOVE_RECURSE ${out})
  run(cpack -G DEB --config ${build}/CPackConfig.cmake -B ${out})
  if(NOT EXISTS ${deb})
    message(FATAL_ERROR "cpack made no ${deb}")
  endif()
elseif(step STREQUAL "contents")
  set(files ./usr/${bindir}/varlune ./usr/share/applications/${app_id}.desktop
            ./usr/share/metainfo/${app_id}.metainfo.xml ./usr/share/mime/packages/${app_id}.xml
            ./usr/share/man/man6/varlune.6.gz
            ./usr/share/doc/varlune/copyright ./usr/share/doc/varlune/changelog.gz
            ./usr/share/icons/hicolor/scalable/apps/${app_id}.svg)
  foreach(size 16 32 48 64 96 128)  # the window's, and a software centre's
    list(APPEND files ./usr/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
  endforeach()
  run(dpkg-deb --contents ${deb})
  expect("${output}" "the package" ${files})
  run(dpkg-deb --field ${deb} Depends)
  expect("${output}" "Depends" libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins
         qt6-translations-l10n fonts-comic-neue)
elseif(step STREQUAL "runs")
  file(REMOVE_RECURSE ${out}/root ${out}/catalog)
  run(dpkg-deb --extract ${deb} ${out}/root)
  run(${out}/root/usr/${bindir}/varlune --version)
  if(NOT output STREQUAL "varlune ${version}\n")
    message(FATAL_ERROR "the packaged program says: ${output}")
  endif()
  run(appstreamcli compose --no-color --origin varlune --result-root=${out}/catalog ${out}/root)
  set(catalog ${out}/catalog/usr/share/swcatalog)
  foreach(size 64 128)
    if(NOT EXISTS ${catalog}/icons/varlune/${size}x${size}/${app_id}.png)
      message(FATAL_ERROR "the catalog has no ${size} pixel icon:\n${output}")
    endif()
  endforeach()
  run(gzip -dc ${catalog}/xml/varlune.xml.gz)
  expect("${output}" "the catalog" "<id>${app_id}</id>" "<icon type=\"cached\" width=\"128\" height=\"128\">")
elseif(step STREQUAL "lintian")
  execute_process(COMMAND lintian --fail-on error ${deb} RESULT_VARIABLE failed OUTPUT_VARIABLE output)
  message(STATUS "lintian:\n${output}")
  if(failed)
    message(FATAL_ERROR "lintian found errors (${failed})")
  endif()
else()
  message(FATAL_ERROR "no step ${step}")
endif()
