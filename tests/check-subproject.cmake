# Configures a project that builds Varlune as a part of itself, as a package or a bigger tree does,
# and checks what Varlune then leaves out: its tests and benchmarks (off unless asked for), what
# only they need (Qt Test, GoogleTest, Google Benchmark, never looked for), its build type (the
# parent's to choose) and its Debian package (the parent's to make).
#   cmake -D source=VARLUNE_SOURCE -D work=FOLDER -D generator=GENERATOR -P check-subproject.cmake
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/parent/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\nproject(parent LANGUAGES CXX)\nadd_subdirectory(\"${source}\" varlune)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${work}/parent -B ${work}/build -G ${generator}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "the parent project does not configure:\n${output}${errors}")
endif()
file(STRINGS ${work}/build/CMakeCache.txt cache)
foreach(expected "VARLUNE_TESTS:BOOL=OFF" "VARLUNE_BENCH:BOOL=OFF" "CMAKE_BUILD_TYPE:STRING=")
  list(FIND cache "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the cache lacks ${expected}")
  endif()
endforeach()
foreach(entry IN LISTS cache)
  if(entry MATCHES "^(Qt6Test_DIR|GTest_DIR|benchmark_DIR):")
    message(FATAL_ERROR "built as a part, Varlune still looked for ${CMAKE_MATCH_1}: ${entry}")
  endif()
endforeach()
if(EXISTS ${work}/build/CPackConfig.cmake)
  message(FATAL_ERROR "built as a part, Varlune made the parent's package its own")
endif()
# The game itself is there to build.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build --target help OUTPUT_VARIABLE targets)
foreach(target varlune varlune-solve)
  if(NOT targets MATCHES "(^|\n)${target}[:\n]")
    message(FATAL_ERROR "no target ${target} in the parent:\n${targets}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
