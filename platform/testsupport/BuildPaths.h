#pragma once
// Paths of this checkout and of its build that test programs and tools need at run time: the
// factory data set, the program the end-to-end tests start, and the program's own build folder. The build writes them into a small
// source of each program that asks for them (kvd_add_build_paths), so that no other source's
// compile line names a folder of the checkout and the compiler cache serves those sources in any
// clone.

namespace kvdtest {

// The factory data set, as the build assembled it from the checkout's data/ folder and what
// tools/ generates from text.
const char* factoryDataDir();

// The checkout's own folder (sources that are no factory data: tools/, docs/, README.md).
const char* checkoutDir();

// The emulator program of the same build.
const char* emulatorPath();

// The build folder of the test program itself, where a test leaves what a developer should look
// at after a run (copies of the screens it walked through).
const char* programBuildDir();

// Where the test program leaves the pictures of a failed comparison with a reference picture:
// <build tree>/pictures-actual/<test program>.
const char* actualPicturesDir();

} // namespace kvdtest
