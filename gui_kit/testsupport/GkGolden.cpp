/*
 * Compares a drawn picture with a PNG in the checkout and words the failure for a reader of the
 * test log. MatchesGolden either rewrites the file, when the environment asks for it, or reads it
 * and checks first the size and then the pixels. Each failed comparison also saves the drawn
 * picture through keepActual, so the message can name a file to look at.
 */
#include "gui_kit/testsupport/GkGolden.h"

#include "platform/testsupport/BuildPaths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace gktest {

namespace {

bool updateAsked()
{
    // Only the exact text "1" asks for an update; an unset variable or another value leaves the
    // files alone.
    const char* value = std::getenv("KVD_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Writes the picture where the developer can look at it; the path, or a note that it failed.
std::string keepActual(const Picture& picture, const std::filesystem::path& golden)
{
    const std::filesystem::path folder = std::filesystem::path(kvdtest::programBuildDir()) / "golden-actual";
    // A folder that cannot be made needs no report of its own: the write below then fails and says
    // so.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Only the file name is kept, so goldens of the same name from different folders share one
    // place here.
    const std::filesystem::path actual = folder / golden.filename();
    if (!writePng(actual.string(), picture)) {
        return "(the actual picture could not be written to " + actual.string() + ")";
    }
    return "the actual picture is " + actual.string();
}

std::string hex(std::uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

// What differs between the two pictures of one size; empty when nothing does.
std::string difference(const Picture& expected, const Picture& actual)
{
    // Both pictures must have the same size, as At does not check its arguments. Differing pixels
    // at (7, 2) and (3, 5) give "2 pixels differ, within (3, 2) - (7, 5)", and the first is (7,
    // 2), since the scan goes row by row from the top.
    int count = 0;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int left = actual.width;
    int top = actual.height;
    int right = -1;
    int bottom = -1;
    std::string first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (expected.At(x, y) == actual.At(x, y)) {
                continue;
            }
            if (count++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): golden " +
                        hex(expected.At(x, y)) + ", drawn " + hex(actual.At(x, y));
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + " pixels differ, within (" + std::to_string(left) + ", " + std::to_string(top) +
           ") - (" + std::to_string(right) + ", " + std::to_string(bottom) + "); " + first;
}

} // namespace

::testing::AssertionResult MatchesGolden(const Picture& picture, const std::string& golden)
{
    const std::filesystem::path path = std::filesystem::path(kvdtest::checkoutDir()) / golden;
    if (updateAsked()) {
        // A new test's picture may be the first of its folder.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!writePng(path.string(), picture)) {
            return ::testing::AssertionFailure() << "KVD_UPDATE_GOLDEN=1: could not write " << path.string();
        }
        std::printf("KVD_UPDATE_GOLDEN=1: rewrote the golden picture %s\n", path.string().c_str());
        // Flushed so that the note is out before the test goes on.
        std::fflush(stdout);
        return ::testing::AssertionSuccess();
    }
    Picture expected;
    std::string error;
    if (!readPng(path.string(), expected, &error)) {
        return ::testing::AssertionFailure() << "no golden picture at " << path.string() << " (" << error
                                             << "; KVD_UPDATE_GOLDEN=1 writes it); " << keepActual(picture, path);
    }
    // This has to come before the pixel comparison, which reads both pictures at the same
    // coordinates.
    if (expected.width != picture.width || expected.height != picture.height) {
        return ::testing::AssertionFailure() << "the golden picture " << path.string() << " is " << expected.width
                                             << " x " << expected.height << ", the drawn one " << picture.width
                                             << " x " << picture.height << "; " << keepActual(picture, path);
    }
    const std::string differs = difference(expected, picture);
    if (!differs.empty()) {
        return ::testing::AssertionFailure() << "the drawn picture differs from " << path.string() << ": " << differs
                                             << "; " << keepActual(picture, path);
    }
    return ::testing::AssertionSuccess();
}

} // namespace gktest
