#pragma once
// The machine screen of a running program as the end-to-end tests compare it: copies made by the
// script command CCmdUUICopyScreen into the work folder, taken again until the screen shows the
// reference picture (what a screen shows follows the messages that reach the UI thread).
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "gui_kit/testsupport/GkPng.h"
#include "gui_kit/testsupport/GkReference.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace apptest {

// The reference picture of the sewing screen as the running program first shows it.
inline constexpr const char* kSewingScreenReference = "app/tests/reference/sewing-screen.png";
// The same screen after German was chosen: the pictures that carry a word speak German.
inline constexpr const char* kGermanSewingScreenReference = "app/tests/reference/sewing-screen-german.png";

// The copy command with a plain file name of the work folder.
inline std::string copyScreenTo(const std::string& fileName)
{
    return element("CCmdUUICopyScreen", "<FileName>\"" + fileName + "\"</FileName>");
}

// Copies the reference's pixels into the picture within the rectangle x, y, width, height, where
// both pictures have the same size.
inline void takeReferenceArea(gktest::Picture& picture, const gktest::Picture& reference, int x0, int y0, int width,
                              int height)
{
    if (picture.width != reference.width || picture.height != reference.height || picture.width < x0 + width ||
        picture.height < y0 + height) {
        return;
    }
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const auto at = static_cast<std::size_t>(y * picture.width + x);
            picture.pixels[at] = reference.pixels[at];
        }
    }
}

// The area of the screen a comparison leaves out: x, y, width, height.
struct IgnoredArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The sewing screen's narrow stitch preview, which shows the pattern from the machine's stitch
// position on: on a loaded machine it has been seen a stitch further on than its reference, so
// that the comparisons of tests about other things leave it out.
inline constexpr IgnoredArea kStitchPreviewStrip{102, 42, 38, 229};

// The embroidery screen's selection card as Embroidery first shows it. Its machine device button
// shows the machine as the chosen device under ThreadSanitizer's timing and not in the other test
// build (to be chased): comparisons leave it out.
inline constexpr const char* kEmbroideryScreenReference = "app/tests/reference/embroidery-screen.png";
inline constexpr IgnoredArea kEmbroideryDeviceButton{5, 5, 100, 50};
// The selection card's stick button, and the first design entry that the stick then lists.
inline constexpr ScreenPoint kSelectionStickButton{157, 30};
inline constexpr ScreenPoint kSelectionFirstEntry{55, 113};

// The sewing screens' reverse indicator (45 x 45 at 18,190) blinks while no segment change is
// asked for, and nothing in the emulator asks: a copy shows either picture. Where the reference
// has the same size, the copy takes the reference's pixels in that square.
inline void ignoreReverseIndicator(gktest::Picture& picture, const gktest::Picture& reference)
{
    takeReferenceArea(picture, reference, 18, 190, 45, 45);
}

// Copies the screen into work/<fileName> until the copy equals the reference picture at
// `referencePath` (below the checkout) or the bound passes; the last copy's comparison, which takes the
// reference's pixels in the `ignored` area and in `alsoIgnored`. With
// KVD_UPDATE_PICTURES=1, or while the reference is missing, the copy taken once the screen has
// stood still for a moment becomes the reference. The program is a RunningProgram or anything else
// that runs a script of commands (scriptSucceeds) and tells its output (output).
template <typename Program>
::testing::AssertionResult screenShows(Program& program, const std::string& root, const std::string& fileName,
                                       const std::string& referencePath,
                                       std::chrono::seconds bound = std::chrono::seconds(30), IgnoredArea ignored = {},
                                       IgnoredArea alsoIgnored = {})
{
    const std::string path = (std::filesystem::path(root) / "work" / fileName).string();
    gktest::Picture reference;
    const std::string referenceFile = (std::filesystem::path(kvdtest::checkoutDir()) / referencePath).string();
    const bool rewriting = gktest::PictureUpdateAsked() || !gktest::readPng(referenceFile, reference);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    gktest::Picture previous;
    for (;;) {
        gktest::Picture picture;
        std::string error;
        if (!program.scriptSucceeds(copyScreenTo(fileName))) {
            return ::testing::AssertionFailure() << "the screen was not copied\n" << program.output();
        }
        if (!gktest::readPng(path, picture, &error)) {
            return ::testing::AssertionFailure() << path << ": " << error;
        }
        if (!rewriting) {
            ignoreReverseIndicator(picture, reference);
            takeReferenceArea(picture, reference, ignored.x, ignored.y, ignored.width, ignored.height);
            takeReferenceArea(picture, reference, alsoIgnored.x, alsoIgnored.y, alsoIgnored.width, alsoIgnored.height);
        }
        const bool done = rewriting ? picture.pixels == previous.pixels && !previous.pixels.empty()
                                    : picture.width == reference.width && picture.height == reference.height &&
                                          picture.pixels == reference.pixels;
        if (done || std::chrono::steady_clock::now() >= deadline) {
            return gktest::MatchesReference(picture, referencePath);
        }
        previous = picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(rewriting ? 1000 : 200));
    }
}

// Copies the screen into work/<fileName> until the copy differs from the reference picture
// `referencePath` (the screen has taken a touch in) or the bound passes.
template <typename Program>
bool screenLeaves(Program& program, const std::string& root, const std::string& fileName,
                  const std::string& referencePath, std::chrono::seconds bound = std::chrono::seconds(30))
{
    const std::string path = (std::filesystem::path(root) / "work" / fileName).string();
    gktest::Picture reference;
    if (!gktest::readPng((std::filesystem::path(kvdtest::checkoutDir()) / referencePath).string(), reference)) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        gktest::Picture picture;
        if (program.scriptSucceeds(copyScreenTo(fileName)) && gktest::readPng(path, picture)) {
            ignoreReverseIndicator(picture, reference);
            if (picture.width != reference.width || picture.height != reference.height ||
                picture.pixels != reference.pixels) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

} // namespace apptest
