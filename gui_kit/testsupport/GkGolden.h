#pragma once
// Golden pictures of the kit's tests: small PNGs beside the tests that a drawn screen must match
// pixel for pixel. With KVD_UPDATE_GOLDEN=1 in the environment the comparison rewrites the
// golden file from the drawn picture instead, and says so on the output.
// Thread: the test thread. The test program needs its build paths (kvd_add_build_paths).
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <string>

namespace gktest {

// The picture against the golden PNG at `golden`, a path below the checkout
// ("gui_kit/core/tests/golden/two_windows.png"). When the file is missing, unreadable or differs,
// the picture is written to the test program's build folder (golden-actual/, same file name) and
// the failure names that file, the size or the pixels that differ and the first of them.
::testing::AssertionResult MatchesGolden(const Picture& picture, const std::string& golden);

} // namespace gktest
