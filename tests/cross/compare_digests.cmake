# cmake -DEMULATOR=A|B -DDIGEST=FILE -DHOST=FILE -DREPORT=FILE -P compare_digests.cmake
# Runs the cross build's `frame_digest --compare HOST` under the emulator, keeps its
# report in REPORT for the tests that read it, prints it, and fails as it does.
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE "${REPORT}")
execute_process(COMMAND ${emulator} ${DIGEST} --compare ${HOST}
    OUTPUT_FILE "${REPORT}" ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ "${REPORT}" report)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${report}${errors}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "frame_digest --compare exited ${status}")
endif()
