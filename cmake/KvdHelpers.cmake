# Helpers shared by the top folders.

# The structure table (cmake/structure.txt): which top folder may include and link to which, and
# the sources built into the library of a later folder than their own.
set(KVD_STRUCTURE_FILE ${PROJECT_SOURCE_DIR}/cmake/structure.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KVD_STRUCTURE_FILE})
file(STRINGS ${KVD_STRUCTURE_FILE} kvd_structure_lines REGEX "^[a-z_-]+:")
# The folders built together as the core library.
set(KVD_CORE_FOLDERS framework messaging serialisation)

# kvd_library_of(<out> <folder>): the library target that holds the folder's code.
function(kvd_library_of out folder)
    if(folder IN_LIST KVD_CORE_FOLDERS)
        set(${out} kvd_core PARENT_SCOPE)
    else()
        set(${out} kvd_${folder} PARENT_SCOPE)
    endif()
endfunction()

# kvd_add_top_library(<folder>...)
# One static library for the top folders named (one, or the core's three): every .cpp below them
# except those in tests/ and testsupport/ (code that only test programs link), without the sources
# that the table builds into a later folder's library and with those it builds into this one. The
# library links to the libraries of the folders the table lets its folders include.
function(kvd_add_top_library)
    kvd_library_of(name ${ARGV0})
    set(sources)
    set(links)
    foreach(folder ${ARGV})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/tests?support/|/tests/")
    foreach(line ${kvd_structure_lines})
        if(line MATCHES "^built-with: *([a-z_]+) +([^ ]+)$")
            set(file ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2}.cpp)
            list(REMOVE_ITEM sources ${file})
            if(CMAKE_MATCH_1 IN_LIST ARGV)
                list(APPEND sources ${file})
            endif()
        elseif(line MATCHES "^([a-z_]+): *(.*)$" AND CMAKE_MATCH_1 IN_LIST ARGV)
            string(REPLACE " " ";" allowed "${CMAKE_MATCH_2}")
            foreach(lower ${allowed})
                kvd_library_of(library ${lower})
                if(NOT library STREQUAL name)
                    list(APPEND links ${library})
                endif()
            endforeach()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${links})
endfunction()

# kvd_link_program(<target>)
# Every executable of the project links the counting allocator: the global operator new and
# delete must come from it and not from the C++ run time (they are in an object library so that
# the linker cannot drop them).
function(kvd_link_program target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kvd_counting_allocator>)
    target_link_libraries(${target} PRIVATE Threads::Threads)
endfunction()

if(KVD_TESTS)
    add_custom_target(kvd_threaded_tests)
    option(KVD_TEST_PER_PROCESS "Run every test in a process of its own instead of each test suite in one" OFF)
endif()
# The suites that cannot share a process, and the script that finds each program's tests when CTest
# starts (see kvd_add_test_program).
set(KVD_ISOLATED_SUITES_FILE ${CMAKE_CURRENT_LIST_DIR}/isolated-test-suites.txt)
set(KVD_SERIAL_SUITES_FILE ${CMAKE_CURRENT_LIST_DIR}/serial-test-suites.txt)
set(KVD_TEST_DISCOVERY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KvdTestDiscovery.cmake)

# kvd_add_test_program(<name> [OS_SERVICES] [BELOW_CORE] <libraries...>)
# One GoogleTest executable per top folder, made of every .cpp below a tests/ folder; none when
# the folder has no test sources. With OS_SERVICES every test runs with the operating-system
# services installed, as every component of the machine does. Every program links the shared
# test support (kvd_test_support), except one of a folder BELOW_CORE, which must not link the
# core library; its tests use the header-only wait of platform/testsupport alone.
# Each test suite runs as one CTest test "Suite.*" in one process (--gtest_filter='Suite.*'): the
# sanitizers' start and end of a process cost more than most tests. The framework's end resets
# the process-wide state of the message layer and of the components that keep some, so the tests of
# a suite can follow one another in a process. A suite whose tests are not independent in one
# process all the same (a singleton or a class-wide value kept for the process, a framework or a
# thread that one test leaves to the next) is named in cmake/isolated-test-suites.txt, with the
# reason, and runs one process per test ("Suite.Test"). A new suite is grouped by default: prove it
# with `GTEST_SHUFFLE=1 ctest -R 'Suite' --repeat until-fail:5` in both test trees, and isolate it
# (a line "<program> <Suite>") if it fails only when it shares a process. -DKVD_TEST_PER_PROCESS=ON
# runs every test in a process of its own.
# Every program runs under ThreadSanitizer in CI (`make tsan-ci` builds kvd_threaded_tests and runs
# the labels that the build lists in threaded-test-labels.txt), except one declared NO_THREADS: that
# program is linked with a guard that ends it should it start a thread all the same.
function(kvd_add_test_program name)
    if(NOT KVD_TESTS)
        return()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/tests/*.cpp
                                                ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    # A folder without tests yet gets no test program (an empty one would run no test).
    if(NOT sources)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 test "OS_SERVICES;BELOW_CORE;NO_THREADS" "" "")
    add_executable(${name} ${sources})
    if(test_OS_SERVICES)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kvd_os_services_environment>)
    endif()
    if(NOT test_BELOW_CORE)
        target_link_libraries(${name} PRIVATE kvd_test_support)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kvd_process_state_listener>)
    endif()
    target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
    kvd_link_program(${name})
    # The test trees build at -O1, except the test programs' own sources: GoogleTest's templates
    # under the sanitizers compile faster at g++'s -Og or clang's -O0 (clang's -Og is its -O1), and
    # the code the tests spend their time in is the libraries'.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            target_compile_options(${name} PRIVATE -O0)
        else()
            target_compile_options(${name} PRIVATE -Og)
        endif()
    endif()
    # The tests are listed when CTest starts, after each build of the program (as
    # gtest_discover_tests' PRE_TEST mode does), or after a change of the isolation list.
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"if(EXISTS \"$<TARGET_FILE:${name}>\")
  if(NOT EXISTS \"${base}_tests.cmake\"
     OR NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\"
     OR NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"
     OR NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"${KVD_ISOLATED_SUITES_FILE}\"
     OR NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"${KVD_SERIAL_SUITES_FILE}\"
     OR NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"${KVD_TEST_DISCOVERY_SCRIPT}\")
    include(\"${KVD_TEST_DISCOVERY_SCRIPT}\")
    kvd_discover_tests(PROGRAM ${name} EXECUTABLE \"$<TARGET_FILE:${name}>\"
                       WORKING_DIR \"${CMAKE_CURRENT_BINARY_DIR}\" OUTPUT \"${base}_tests.cmake\"
                       ISOLATED_FILE \"${KVD_ISOLATED_SUITES_FILE}\"
                       SERIAL_FILE \"${KVD_SERIAL_SUITES_FILE}\" PER_PROCESS ${KVD_TEST_PER_PROCESS}
                       TIMEOUT 120)
  endif()
  include(\"${base}_tests.cmake\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
    if(test_NO_THREADS)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kvd_no_threads_guard>)
    else()
        add_dependencies(kvd_threaded_tests ${name})
        set_property(GLOBAL APPEND PROPERTY KVD_THREADED_TESTS ${name})
    endif()
endfunction()

# kvd_write_threaded_test_labels(): the CTest label expression of the programs that start threads,
# for `make tsan-ci`, in threaded-test-labels.txt of the build folder (test builds only).
function(kvd_write_threaded_test_labels)
    get_property(programs GLOBAL PROPERTY KVD_THREADED_TESTS)
    list(JOIN programs "|" alternatives)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/threaded-test-labels.txt CONTENT "^(${alternatives})$\n" @ONLY)
endfunction()

# kvd_add_build_paths(<target>)
# Gives the program the paths of platform/testsupport/BuildPaths.h, in a source of its own in the
# build folder: the only unit whose compile line names the checkout's folders.
function(kvd_add_build_paths target)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_paths.cpp)
    file(GENERATE OUTPUT ${file} CONTENT
"// Generated by the build: the paths of platform/testsupport/BuildPaths.h for ${target}.
#include \"platform/testsupport/BuildPaths.h\"

const char* kvdtest::factoryDataDir() { return \"${KVD_FACTORY_DATA_DIR}\"; }
const char* kvdtest::checkoutDir() { return \"${PROJECT_SOURCE_DIR}\"; }
const char* kvdtest::emulatorPath() { return \"$<TARGET_FILE:kvd-emulator>\"; }
const char* kvdtest::programBuildDir() { return \"${CMAKE_CURRENT_BINARY_DIR}\"; }
const char* kvdtest::actualPicturesDir() { return \"${PROJECT_BINARY_DIR}/pictures-actual/${target}\"; }
")
    target_sources(${target} PRIVATE ${file})
    add_dependencies(${target} kvd_factory_data)
endfunction()
