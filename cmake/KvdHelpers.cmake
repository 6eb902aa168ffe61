# Helpers shared by the top folders.

# kvd_add_top_library(<name> <folder>)
# One static library per top folder, made of every .cpp below the folder except those in tests/
# and testsupport/ (code that only test programs link).
function(kvd_add_top_library name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/tests?support/|/tests/")
    add_library(${name} STATIC ${sources})
    # The top libraries call each other in cycles (the framework traces through messaging, which
    # serialises, ...): the linker walks the cycle several times to resolve every reference.
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# kvd_link_program(<target>)
# Every executable of the project links the counting allocator: the global operator new and
# delete must come from it and not from the C++ run time (they are in an object library so that
# the linker cannot drop them).
function(kvd_link_program target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kvd_counting_allocator>)
    target_link_libraries(${target} PRIVATE Threads::Threads)
endfunction()

# kvd_add_test_program(<name> [OS_SERVICES] <libraries...>)
# One GoogleTest executable per top folder, made of every .cpp below a tests/ folder; none when
# the folder has no test sources. With OS_SERVICES every test runs with the operating-system
# services installed, as every component of the machine does.
# Each test runs in a process of its own, so that singletons and framework threads of one test
# never meet those of another.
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
    cmake_parse_arguments(PARSE_ARGV 1 test "OS_SERVICES" "" "")
    add_executable(${name} ${sources})
    if(test_OS_SERVICES)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kvd_os_services_environment>)
    endif()
    target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
    kvd_link_program(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
