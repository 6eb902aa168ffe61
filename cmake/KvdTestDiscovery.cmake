# The CTest tests of one GoogleTest program, found when CTest starts (after each build of the
# program): kvd_add_test_program writes an include file that calls kvd_discover_tests when the
# program is newer than the list it wrote last.
#
# Each test suite runs as one CTest test, "Suite.*", in one process (--gtest_filter='Suite.*'):
# most of a sanitized test's time is its process's start and end, not the test. The suites named
# in isolated-test-suites.txt (next to this file), and every suite when the tree is configured
# with -DKVD_TEST_PER_PROCESS=ON, run one process per test, "Suite.Test" (typed and
# value-parameterised tests under GoogleTest's own names, "Suite/0.Test" and "Suite.Test/0").
# The suites named in serial-test-suites.txt run while no other test runs (RUN_SERIAL).

# kvd_read_isolated_suites(<out> <file> <program>): the suites of <program> that the list file
# isolates ("<program> <Suite>" lines; '#' starts a comment).
function(kvd_read_isolated_suites out file program)
    set(suites)
    if(EXISTS "${file}")
        file(STRINGS "${file}" lines)
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "#.*" "" line "${line}")
            if(line MATCHES "^[ \t]*([A-Za-z0-9_]+)[ \t]+([^ \t]+)[ \t]*$" AND CMAKE_MATCH_1 STREQUAL program)
                list(APPEND suites "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endif()
    set(${out} "${suites}" PARENT_SCOPE)
endfunction()

# One CTest command line; every argument in a bracket argument, so that names with spaces,
# semicolons or brackets pass unchanged.
function(kvd_ctest_command out command)
    set(line "${command}(")
    foreach(arg IN LISTS ARGN)
        string(APPEND line " [==[${arg}]==]")
    endforeach()
    set(${out} "${${out}}${line} )\n" PARENT_SCOPE)
endfunction()

# kvd_discover_tests(PROGRAM <name> EXECUTABLE <path> WORKING_DIR <dir> OUTPUT <file>
#                    ISOLATED_FILE <file> SERIAL_FILE <file> PER_PROCESS <bool> TIMEOUT <s>)
# Writes the add_test and set_tests_properties commands of the program's tests into OUTPUT.
# A test of its own process gets TIMEOUT, an end-to-end test twice that; a grouped suite the sum
# of its tests' (a suite of slow tests is as free to take its time as its tests one by one). The
# COST of an entry, by which CTest starts the long ones first where it has no times of an earlier
# run (a fresh clone), is about the tenths of a second it takes under the sanitizers: a test about
# one, an end-to-end test (a suite named "...EndToEnd", whose tests start the program) about 50.
# Started last, the end-to-end tests would run alone at the end of the run on two cores.
function(kvd_discover_tests)
    cmake_parse_arguments(PARSE_ARGV 0 d ""
        "PROGRAM;EXECUTABLE;WORKING_DIR;OUTPUT;ISOLATED_FILE;SERIAL_FILE;PER_PROCESS;TIMEOUT" "")
    execute_process(COMMAND "${d_EXECUTABLE}" --gtest_list_tests
                    WORKING_DIRECTORY "${d_WORKING_DIR}" TIMEOUT 60
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${d_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
    endif()
    kvd_read_isolated_suites(isolated "${d_ISOLATED_FILE}" "${d_PROGRAM}")
    kvd_read_isolated_suites(serial "${d_SERIAL_FILE}" "${d_PROGRAM}")

    # The listing: a suite's line ("Suite." with an optional "  # TypeParam = ..."), then its
    # tests indented by two spaces (with an optional "  # GetParam() = ..."). The comments go
    # first: the values they print may hold semicolons and brackets that a CMake list would cut.
    set(suites)
    set(suite "")
    string(REGEX REPLACE " +#[^\n]*" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        if(line MATCHES "^  ([^ ]+)")
            set(test "${CMAKE_MATCH_1}")
            if(suite STREQUAL "")
                continue()
            endif()
            string(MAKE_C_IDENTIFIER "${suite}" key)
            list(APPEND tests_${key} "${test}")
        elseif(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
        endif()
    endforeach()

    set(script "")
    set(properties WORKING_DIRECTORY "${d_WORKING_DIR}" LABELS "${d_PROGRAM}")
    foreach(suite IN LISTS suites)
        string(MAKE_C_IDENTIFIER "${suite}" key)
        set(tests "${tests_${key}}")
        # (CTest reads this file without the project's policies: no IN_LIST.)
        list(FIND isolated "${suite}" isolated_at)
        list(FIND serial "${suite}" serial_at)
        set(suite_properties ${properties})
        set(test_cost 1)
        set(test_timeout ${d_TIMEOUT})
        if(suite MATCHES "EndToEnd$")
            set(test_cost 50)
            # An end-to-end test starts the program and waits on its conditions with bounds of
            # their own; under ThreadSanitizer on a small loaded machine it takes far longer.
            math(EXPR test_timeout "${d_TIMEOUT} * 2")
        endif()
        if(NOT serial_at EQUAL -1)
            list(APPEND suite_properties RUN_SERIAL TRUE)
        endif()
        if(d_PER_PROCESS OR NOT isolated_at EQUAL -1)
            foreach(test IN LISTS tests)
                set(name "${suite}.${test}")
                kvd_ctest_command(script add_test "${name}" "${d_EXECUTABLE}"
                                  "--gtest_filter=${name}" --gtest_also_run_disabled_tests)
                kvd_ctest_command(script set_tests_properties "${name}" PROPERTIES ${suite_properties}
                                  TIMEOUT ${test_timeout} COST ${test_cost}
                                  SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
                if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
                    kvd_ctest_command(script set_tests_properties "${name}" PROPERTIES DISABLED TRUE)
                endif()
            endforeach()
        else()
            # GoogleTest leaves out the disabled tests of the suite by itself. A skipped test must
            # not mark the whole suite as skipped: no SKIP_REGULAR_EXPRESSION here.
            set(enabled 0)
            foreach(test IN LISTS tests)
                if(NOT suite MATCHES "^DISABLED_" AND NOT test MATCHES "^DISABLED_")
                    math(EXPR enabled "${enabled} + 1")
                endif()
            endforeach()
            set(name "${suite}.*")
            set(timeout ${test_timeout})
            if(enabled GREATER 1)
                math(EXPR timeout "${test_timeout} * ${enabled}")
            endif()
            math(EXPR cost "${test_cost} * ${enabled}")
            kvd_ctest_command(script add_test "${name}" "${d_EXECUTABLE}" "--gtest_filter=${name}")
            kvd_ctest_command(script set_tests_properties "${name}" PROPERTIES ${suite_properties}
                              TIMEOUT ${timeout} COST ${cost})
            if(enabled EQUAL 0)
                kvd_ctest_command(script set_tests_properties "${name}" PROPERTIES DISABLED TRUE)
            endif()
        endif()
    endforeach()
    file(WRITE "${d_OUTPUT}" "${script}")
endfunction()
