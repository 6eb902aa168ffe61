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
endif()

# kvd_add_test_program(<name> [OS_SERVICES] [BELOW_CORE] <libraries...>)
# One GoogleTest executable per top folder, made of every .cpp below a tests/ folder; none when
# the folder has no test sources. With OS_SERVICES every test runs with the operating-system
# services installed, as every component of the machine does. Every program links the shared
# test support (kvd_test_support), except one of a folder BELOW_CORE, which must not link the
# core library; its tests use the header-only wait of platform/testsupport alone.
# Each test runs in a process of its own, so that singletons and framework threads of one test
# never meet those of another.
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
    endif()
    target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
    kvd_link_program(${name})
    # The test trees build at -O1, except the test programs' own sources: GoogleTest's templates
    # under the sanitizers compile a third faster at -Og, and the code the tests spend their time
    # in is the libraries'.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${name} PRIVATE -Og)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 LABELS ${name})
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
")
    target_sources(${target} PRIVATE ${file})
    add_dependencies(${target} kvd_factory_data)
endfunction()
