# Runs the font generator twice into WORK and fails unless both outputs are the same bytes, and
# unless it refuses a malformed code range.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
    execute_process(COMMAND ${TOOL} font ${FONT} 13 32-255,0x20AC SameBytes ${WORK}/run${run}.cpp
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run} of the font generator failed: ${result}")
    endif()
endforeach()
file(SHA256 ${WORK}/run1.cpp first)
file(SHA256 ${WORK}/run2.cpp second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of the font generator wrote different bytes")
endif()
foreach(codes "255-32" "32-0x10000" "32,,40" "x")
    execute_process(COMMAND ${TOOL} font ${FONT} 13 ${codes} Refused ${WORK}/refused.cpp
                    RESULT_VARIABLE result ERROR_VARIABLE message)
    if(result EQUAL 0 OR EXISTS ${WORK}/refused.cpp)
        message(FATAL_ERROR "the font generator took the code range '${codes}'")
    endif()
endforeach()
