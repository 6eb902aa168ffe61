// The window ends the program: the start-up in the test's process with its machine window on SDL's
// offscreen driver, in Sewing, gets the desktop's quit (what SDL reports when the user closes the
// last window), and the program ends in order by itself, with status 0 and no fatal error and no
// pool report on its console. The orderly end takes the window with it.
#include "app/tests/ProgramInThisProcess.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/DesktopQuit.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

TEST(WindowCloseEndToEnd, TheDesktopsQuitEndsTheProgramInOrder)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    apptest::TemporaryFolder folder;
    apptest::ProgramInThisProcess program(folder / "machine");
    ASSERT_TRUE(program.reachedSewing()) << program.output();
    ASSERT_TRUE(kvdtest::waitUntil([] { return kvdtest::pushDesktopQuit(); })) << "SDL runs with the window";

    ASSERT_TRUE(program.endsWithin(std::chrono::seconds(60))) << "the close ended the program\n" << program.output();
    EXPECT_EQ(program.join(), 0);
    const std::string console = program.output();
    for (const char* refused : {"FatalError", "Assertion failed", "MemoryPoolLow", "MemoryPoolEmpty"}) {
        EXPECT_EQ(console.find(refused), std::string::npos) << refused << "\n" << console;
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
