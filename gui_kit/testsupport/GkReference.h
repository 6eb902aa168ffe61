#pragma once
// The one comparison of drawn pictures with reference pictures, for every test program: PNGs kept
// in a folder reference/ beside the tests that a drawn screen must match pixel for pixel. With
// KVD_UPDATE_PICTURES=1 in the environment the comparison rewrites the reference from the drawn
// picture instead, and says so on the output. A failed comparison leaves the drawn picture, and
// where the sizes agree a picture of the differences (differing pixels red over the dimmed
// reference), in <build tree>/pictures-actual/<test program>/.
// Thread: the test thread. The test program needs its build paths (kvd_add_build_paths).
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <string>

namespace gktest {

// The picture against the reference PNG at `reference`, a path below the checkout
// ("gui_kit/core/tests/reference/two_windows.png") or an absolute one. When the file is missing,
// unreadable or differs, the failure names the size or the pixels that differ and the first of
// them, and the pictures that KeepActual wrote under the reference's file name.
::testing::AssertionResult MatchesReference(const Picture& picture, const std::string& reference);

// True when the environment asks for the references to be rewritten (KVD_UPDATE_PICTURES=1).
bool PictureUpdateAsked();

// The test program's folder of actual and difference pictures: <build tree>/pictures-actual/<program>.
std::string ActualPicturesFolder();

// Writes the drawn picture as <name>.png to ActualPicturesFolder() and, when the reference is
// given and of the drawn picture's size, the differences as <name>-diff.png; the failure note that
// names them (last: "the actual picture is <path>").
std::string KeepActual(const Picture& drawn, const Picture* reference, const std::string& name);

} // namespace gktest
