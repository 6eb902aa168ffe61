#pragma once
// The machine screen of a running program as the end-to-end tests compare it: copies made by the
// script command CCmdUUICopyScreen into the work folder, taken again until the screen shows the
// reference picture (what a screen shows follows the messages that reach the UI thread).
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "gui_kit/testsupport/GkGolden.h"
#include "gui_kit/testsupport/GkPng.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace apptest {

// The reference picture of the sewing screen as the running program first shows it.
inline constexpr const char* kSewingScreenGolden = "app/tests/golden/sewing-screen.png";

// The copy command with a plain file name of the work folder.
inline std::string copyScreenTo(const std::string& fileName)
{
    return element("CCmdUUICopyScreen", "<FileName>\"" + fileName + "\"</FileName>");
}

// Copies the screen into work/<fileName> until the copy equals the reference picture `golden` (a
// path below the checkout) or the bound passes; the last copy's comparison. With
// KVD_UPDATE_GOLDEN=1, or while the reference is missing, the copy taken once the screen has
// stood still for a moment becomes the reference.
inline ::testing::AssertionResult screenShows(RunningProgram& program, const std::string& root,
                                              const std::string& fileName, const std::string& golden,
                                              std::chrono::seconds bound = std::chrono::seconds(30))
{
    const std::string path = (std::filesystem::path(root) / "work" / fileName).string();
    gktest::Picture reference;
    const char* update = std::getenv("KVD_UPDATE_GOLDEN");
    const bool rewriting = (update != nullptr && std::string(update) == "1") ||
                           !gktest::readPng((std::filesystem::path(kvdtest::checkoutDir()) / golden).string(), reference);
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
        const bool done = rewriting ? picture.pixels == previous.pixels && !previous.pixels.empty()
                                    : picture.width == reference.width && picture.height == reference.height &&
                                          picture.pixels == reference.pixels;
        if (done || std::chrono::steady_clock::now() >= deadline) {
            return gktest::MatchesGolden(picture, golden);
        }
        previous = picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(rewriting ? 1000 : 200));
    }
}

} // namespace apptest
