/*
 * Compares a drawn picture with a reference PNG in the checkout and leaves enough behind to
 * understand a failure from the log and the saved files. MatchesReference rewrites the reference
 * when asked to, and otherwise checks that it can be read, then the size, then the pixels. For
 * differing pixels, difference gives count, box and first pixel, and smallAreaDrawing adds a
 * letter drawing when the box is small. KeepActual saves the drawn picture and, where the sizes
 * agree, a picture of the differences.
 */
#include "gui_kit/testsupport/GkReference.h"

#include "platform/testsupport/BuildPaths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace gktest {

namespace {

std::string hex(std::uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

// A small differing area with a margin of three pixels, the reference's picture beside the drawn one,
// a letter per colour: where a run differs only at times (a CI machine's), its log then tells what
// was drawn. Empty for an area too large or of too many colours to read that way.
std::string smallAreaDrawing(const Picture& expected, const Picture& actual, int left, int top, int right, int bottom)
{
    constexpr int kMargin = 3;
    constexpr int kLargest = 40;
    // The limit applies to the differing box itself; with the margin a box of 40 columns is drawn
    // up to 46 wide.
    if (right - left + 1 > kLargest || bottom - top + 1 > kLargest) {
        return {};
    }
    // The margin is cut at the picture's edges, as At does not check its arguments. One size
    // serves for both pictures because the caller compared them before.
    left = std::max(0, left - kMargin);
    top = std::max(0, top - kMargin);
    right = std::min(actual.width - 1, right + kMargin);
    bottom = std::min(actual.height - 1, bottom + kMargin);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::uint32_t> colours;
    // Letters are handed out in the order in which colours first appear, and both pictures share
    // them, so equal letters left and right mean equal colours.
    const auto letter = [&colours](std::uint32_t colour) {
        auto found = std::find(colours.begin(), colours.end(), colour);
        if (found == colours.end()) {
            colours.push_back(colour);
            found = colours.end() - 1;
        }
        const auto index = static_cast<std::size_t>(found - colours.begin());
        // The array's size counts the closing zero, hence the - 1: there are 62 letters and
        // digits. The '?' keeps the index in range until the check after the loop discards such a
        // drawing.
        return index < sizeof kLetters - 1 ? kLetters[index] : '?';
    };
    std::string rows;
    for (int y = top; y <= bottom; ++y) {
        rows += "\n  ";
        for (int x = left; x <= right; ++x) {
            rows += letter(expected.At(x, y));
        }
        rows += " | ";
        for (int x = left; x <= right; ++x) {
            rows += letter(actual.At(x, y));
        }
    }
    // The number of colours is known only after both pictures are drawn. Dropping the drawing here
    // also keeps the legend below from reading past the letters.
    if (colours.size() > sizeof kLetters - 1) {
        return {};
    }
    std::string legend;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The legend pairs each letter with its colour, such as "a 0x000000, b 0xFFFFFF".
        legend += std::string(i == 0 ? "" : ", ") + kLetters[i] + " " + hex(colours[i]);
    }
    return "\n(" + std::to_string(left) + ", " + std::to_string(top) + ") - (" + std::to_string(right) + ", " +
           std::to_string(bottom) + "), reference | drawn:" + rows + "\n  " + legend;
}

// What differs between the two pictures of one size; empty when nothing does.
std::string difference(const Picture& expected, const Picture& actual)
{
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
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): reference " +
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
           ") - (" + std::to_string(right) + ", " + std::to_string(bottom) + "); " + first +
           smallAreaDrawing(expected, actual, left, top, right, bottom);
}

} // namespace

bool PictureUpdateAsked()
{
    // Only the exact text "1" counts; an unset variable or another value means compare.
    const char* value = std::getenv("KVD_UPDATE_PICTURES");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string ActualPicturesFolder()
{
    return kvdtest::actualPicturesDir();
}

std::string KeepActual(const Picture& drawn, const Picture* reference, const std::string& name)
{
    const std::filesystem::path folder = ActualPicturesFolder();
    // A failure to make the folder shows up in the writes below, whose notes name the path.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string note;
    // Pixels can be paired by index only when both sizes agree; otherwise just the drawn picture
    // is saved.
    if (reference != nullptr && reference->width == drawn.width && reference->height == drawn.height) {
        Picture differences = *reference;
        for (std::size_t i = 0; i < differences.pixels.size(); ++i) {
            // Equal pixels are dimmed to a quarter, and the mask removes the bits that the shift
            // carries over from the neighbouring channel: 0x00FF8040 becomes 0x003F2010. No dimmed
            // channel exceeds 0x3F, so the full red of a differing pixel stands out.
            differences.pixels[i] =
                reference->pixels[i] == drawn.pixels[i] ? (reference->pixels[i] >> 2) & 0x003F3F3F : 0x00FF0000;
        }
        const std::string diff = (folder / (name + "-diff.png")).string();
        // A failed difference picture is only noted, and the drawn one is still written.
        note = writePng(diff, differences) ? "the differences are in " + diff + "; "
                                           : "(the difference picture could not be written to " + diff + "); ";
    }
    const std::string actual = (folder / (name + ".png")).string();
    if (!writePng(actual, drawn)) {
        return note + "(the actual picture could not be written to " + actual + ")";
    }
    return note + "the actual picture is " + actual;
}

::testing::AssertionResult MatchesReference(const Picture& picture, const std::string& reference)
{
    const std::filesystem::path path = std::filesystem::path(kvdtest::checkoutDir()) / reference;
    // The name without folder and extension: "golden/two_windows.png" is saved as two_windows.png
    // and two_windows-diff.png.
    const std::string name = path.stem().string();
    if (PictureUpdateAsked()) {
        // A new test's picture may be the first of its folder.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!writePng(path.string(), picture)) {
            return ::testing::AssertionFailure() << "KVD_UPDATE_PICTURES=1: could not write " << path.string();
        }
        std::printf("KVD_UPDATE_PICTURES=1: rewrote the reference picture %s\n", path.string().c_str());
        // Flushed so that the note is out before the test goes on.
        std::fflush(stdout);
        return ::testing::AssertionSuccess();
    }
    Picture expected;
    std::string error;
    if (!readPng(path.string(), expected, &error)) {
        return ::testing::AssertionFailure()
               << "no reference picture at " << path.string() << " (" << error << "; KVD_UPDATE_PICTURES=1 writes it); "
               << KeepActual(picture, nullptr, name);
    }
    // The comparison below needs equal sizes. No reference is passed on to KeepActual here, since
    // no pixel-by-pixel picture can be made.
    if (expected.width != picture.width || expected.height != picture.height) {
        return ::testing::AssertionFailure() << "the reference picture " << path.string() << " is " << expected.width
                                             << " x " << expected.height << ", the drawn one " << picture.width << " x "
                                             << picture.height << "; " << KeepActual(picture, nullptr, name);
    }
    const std::string differs = difference(expected, picture);
    if (!differs.empty()) {
        // Only this failure hands over the reference, so it is the one that can yield a difference
        // picture.
        return ::testing::AssertionFailure() << "the drawn picture differs from " << path.string() << ": " << differs
                                             << "; " << KeepActual(picture, &expected, name);
    }
    return ::testing::AssertionSuccess();
}

} // namespace gktest
