# Runs scripts/make-icons into a scratch folder and checks that it rebuilds the committed
# icons byte for byte, so that the images and the script drawing them cannot drift apart.
#   cmake -D python=EXE -D script=FILE -D data=DIR -D out=DIR -P check-icons.cmake
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${python} ${script} ${out} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "scripts/make-icons failed: ${failed}")
endif()
foreach(file icons/varlune-16.png icons/varlune-32.png icons/varlune-48.png icons/varlune-64.png
             icons/varlune-128.png varlune.ico)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${data}/${file} ${out}/${file}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "data/${file} is not what scripts/make-icons draws: run it again")
  endif()
endforeach()
