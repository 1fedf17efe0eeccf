# The Debian package, made from debian/ and checked as a packager would, one step at a time:
#   cmake -D step=STEP -D source=DIR -D out=DIR -D version=V -D app_id=ID -P check-package.cmake
#   make       the tree as a clean clone has it (the files git knows, as they stand) copied to
#              out/src, where dpkg-buildpackage makes the source package (-S) and then the binary
#              ones (-b): the game's and its -dbgsym
#   contents   dpkg-deb lists the programs, the desktop entry, the metainfo, the MIME type, every
#              icon (the scalable one and each size), the manual pages and the documents; the
#              run-time needs are in Depends, the fonts and the translations in Recommends; the
#              -dbgsym package holds the programs' debugging symbols
#   runs       the package unpacked into out/root runs --version from there, and appstreamcli
#              compose lists the game from that tree with its 64 and 128 pixel icons
#   hardening  hardening-check finds each of Debian's protections in both programs
#   lintian    lintian --pedantic finds nothing at all in the .changes, source and binary
#   installed  check-package-installed.sh: installed, started from the desktop entry, a game file
#              opened as a double-click does, removed without a trace
set(deb ${out}/varlune_${version}_amd64.deb)
set(dbgsym ${out}/varlune-dbgsym_${version}_amd64.deb)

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
  file(MAKE_DIRECTORY ${out}/src)
  # The files of the tree that git knows or would (not those it ignores), as they stand.
  execute_process(COMMAND sh -c "git ls-files -z --cached --others --exclude-standard | \
                                 xargs -0 sh -c 'for f; do [ -f \"$f\" ] && cp -a --parents \"$f\" \"${out}/src\"; done; true' copy"
                  WORKING_DIRECTORY ${source} RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed OR NOT EXISTS ${out}/src/debian/control)
    message(FATAL_ERROR "the tree could not be copied from ${source} (${failed}), a git checkout:\n${errors}")
  endif()
  foreach(what -S -b)
    execute_process(COMMAND dpkg-buildpackage -us -uc ${what} -jauto WORKING_DIRECTORY ${out}/src
                    RESULT_VARIABLE failed OUTPUT_FILE ${out}/build${what}.log ERROR_FILE ${out}/build${what}.log)
    if(failed)
      file(READ ${out}/build${what}.log log)
      message(FATAL_ERROR "dpkg-buildpackage ${what} failed (${failed}):\n${log}")
    endif()
  endforeach()
  foreach(made ${deb} ${dbgsym} ${out}/varlune_${version}.dsc ${out}/varlune_${version}_amd64.changes
               ${out}/varlune_${version}_source.changes)
    if(NOT EXISTS ${made})
      message(FATAL_ERROR "dpkg-buildpackage made no ${made}")
    endif()
  endforeach()
elseif(step STREQUAL "contents")
  set(files ./usr/games/varlune ./usr/games/varlune-solve ./usr/share/applications/${app_id}.desktop
            ./usr/share/metainfo/${app_id}.metainfo.xml ./usr/share/mime/packages/${app_id}.xml
            ./usr/share/man/man6/varlune.6.gz ./usr/share/man/man6/varlune-solve.6.gz
            ./usr/share/doc/varlune/copyright ./usr/share/doc/varlune/changelog.gz
            ./usr/share/icons/hicolor/scalable/apps/${app_id}.svg)
  foreach(size 16 32 48 64 96 128)  # the window's, and a software centre's
    list(APPEND files ./usr/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
  endforeach()
  run(dpkg-deb --contents ${deb})
  expect("${output}" "the package" ${files})
  run(dpkg-deb --field ${deb} Depends)
  set(depends "${output}")
  expect("${depends}" "Depends" libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins)
  foreach(recommended fonts-comic-neue qt6-translations-l10n)
    string(FIND "${depends}" ${recommended} at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "Depends requires ${recommended}, which the game runs without:\n${depends}")
    endif()
  endforeach()
  run(dpkg-deb --field ${deb} Recommends)
  expect("${output}" "Recommends" fonts-comic-neue qt6-translations-l10n qt6-wayland)
  # The symbols of both programs, by their build ids.
  run(dpkg-deb --contents ${dbgsym})
  string(REGEX MATCHALL "/usr/lib/debug/\\.build-id/[0-9a-f][0-9a-f]/[0-9a-f]+\\.debug" symbols "${output}")
  list(LENGTH symbols count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the -dbgsym package holds ${count} programs' symbols, not 2:\n${output}")
  endif()
elseif(step STREQUAL "runs")
  file(REMOVE_RECURSE ${out}/root ${out}/catalog)
  run(dpkg-deb --extract ${deb} ${out}/root)
  run(${out}/root/usr/games/varlune --version)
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
elseif(step STREQUAL "hardening")
  file(REMOVE_RECURSE ${out}/hardened)
  run(dpkg-deb --extract ${deb} ${out}/hardened)
  # Control flow protection is left out of the verdict: Debian 12's C library starts every program
  # with objects that do not carry it (Scrt1.o, crti.o), so that no program built on Debian 12 has
  # it, dpkg's own neither, though the game's code is built with -fcf-protection. Stack clash
  # protection is "unknown" where no function's frame is large enough to need probing.
  foreach(program varlune varlune-solve)
    execute_process(COMMAND hardening-check --nocfprotection ${out}/hardened/usr/games/${program}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message(STATUS "${output}")
    if(failed)
      message(FATAL_ERROR "hardening-check finds ${program} unprotected")
    endif()
    expect("${output}" "hardening-check" "Position Independent Executable: yes" "Stack protected: yes"
           "Fortify Source functions: yes" "Read-only relocations: yes" "Immediate binding: yes")
  endforeach()
elseif(step STREQUAL "lintian")
  execute_process(COMMAND lintian --pedantic --display-experimental --info --fail-on error,warning,info,pedantic
                          ${out}/varlune_${version}_source.changes ${out}/varlune_${version}_amd64.changes
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output)
  message(STATUS "lintian:\n${output}")
  if(failed OR NOT output STREQUAL "")
    message(FATAL_ERROR "lintian has something to say (${failed})")
  endif()
elseif(step STREQUAL "installed")
  run(${CMAKE_CURRENT_LIST_DIR}/check-package-installed.sh ${deb} ${app_id})
  message(STATUS "${output}")
else()
  message(FATAL_ERROR "no step ${step}")
endif()
