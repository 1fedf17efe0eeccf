# Checks that the committed icons are what scripts/make-icons draws from data/varlune.svg now, so
# that the drawing and the images made from it cannot drift apart: the script draws them again in
# a scratch folder and compares them pixel by pixel (rsvg-convert and icotool, which scripts/test
# installs, are looked up when the test runs, so that building the game needs neither).
#   cmake -D python=EXE -D script=FILE -P check-icons.cmake
execute_process(COMMAND ${python} ${script} --check RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the committed icons are not what data/varlune.svg draws (above): run scripts/make-icons")
endif()
