// The main of every test program. Run directly it runs the tests its arguments select, as
// GoogleTest's own main does; started as a fork server (kvd-forkrun does that) it serves test
// runs until idle, each in a child forked before any test ran, and the child runs the tests of
// its request from here.
#include "platform/testsupport/ForkServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (!kvdtest::isForkServerRun(argc, argv)) {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    std::vector<std::string> arguments = kvdtest::serveForks(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    int count = static_cast<int>(arguments.size());
    testing::InitGoogleTest(&count, pointers.data());
    return RUN_ALL_TESTS();
}
