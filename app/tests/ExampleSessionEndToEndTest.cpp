// The README's example PC session: docs/example_session.py, listed as it is in the PC link's
// reference (docs/pc-link.md), run with python3 against the real program on a fresh machine root;
// it must print what the README says it prints. A change of the link, the script commands or the
// factory data that the example depends on shows here, and so does a listing that no longer shows
// the file.
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

std::filesystem::path checkoutFolder()
{
    return std::filesystem::path(kvdtest::checkoutDir());
}

std::filesystem::path exampleFile()
{
    return checkoutFolder() / "docs" / "example_session.py";
}

// The contents of the document's fenced code blocks, in order, without their fences.
std::vector<std::string> codeBlocks(const std::filesystem::path& document)
{
    const std::string readme = apptest::fileBytes(document);
    std::vector<std::string> blocks;
    const std::string fence = "```";
    std::size_t at = readme.find(fence);
    while (at != std::string::npos) {
        const std::size_t start = readme.find('\n', at);
        const std::size_t end = start == std::string::npos ? start : readme.find("\n" + fence, start);
        if (end == std::string::npos) {
            break;
        }
        blocks.push_back(readme.substr(start + 1, end - start));
        at = readme.find(fence, end + 1 + fence.size());
    }
    return blocks;
}

// The document's block that starts with the text; empty when there is none.
std::string blockStartingWith(const std::string& start, const std::filesystem::path& document)
{
    for (const std::string& block : codeBlocks(document)) {
        if (block.rfind(start, 0) == 0) {
            return block;
        }
    }
    return {};
}

// Runs the command in a shell; its standard output and error, and its exit status.
std::pair<std::string, int> runCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {"cannot start: " + command, -1};
    }
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, count);
    }
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The first line in which the two texts differ, with both versions of it; empty when they are equal.
std::string readmeBlockStartingWith(const std::string& start)
{
    return blockStartingWith(start, checkoutFolder() / "README.md");
}

std::string firstDifferentLine(const std::string& shown, const std::string& file)
{
    std::istringstream shownLines(shown);
    std::istringstream fileLines(file);
    std::string a;
    std::string b;
    for (int number = 1;; ++number) {
        const bool moreShown = static_cast<bool>(std::getline(shownLines, a));
        const bool moreFile = static_cast<bool>(std::getline(fileLines, b));
        if (!moreShown && !moreFile) {
            return {};
        }
        if (moreShown != moreFile || a != b) {
            return "line " + std::to_string(number) + "\n  docs/pc-link.md: " + (moreShown ? a : "(ends)") +
                   "\n  docs/example_session.py: " + (moreFile ? b : "(ends)");
        }
    }
}

TEST(ExampleSession, ThePcLinkReferenceShowsTheExampleFileAsItIs)
{
    const std::string file = apptest::fileBytes(exampleFile());
    ASSERT_FALSE(file.empty()) << exampleFile();
    const std::string shown = blockStartingWith("#!/usr/bin/env python3", checkoutFolder() / "docs" / "pc-link.md");
    EXPECT_EQ(firstDifferentLine(shown, file), "") << "docs/pc-link.md's listing differs from the file";
    EXPECT_EQ(shown.size(), file.size()) << "docs/pc-link.md's listing differs from the file";
}

TEST(ExampleSession, DrivesTheProgramAndPrintsWhatTheReadmeShows)
{
    const std::string shown = readmeBlockStartingWith("open ports:");
    ASSERT_FALSE(shown.empty()) << "README.md shows no output of the example";

    apptest::TemporaryFolder folder;
    apptest::RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start(false));

    const auto [output, status] =
        runCommand("python3 '" + exampleFile().string() + "' " + std::to_string(program.port()));
    EXPECT_EQ(status, 0) << output << program.output();
    EXPECT_EQ(output, shown) << program.output();

    // The example leaves the machine as it found it, and a PC after it is served.
    ASSERT_TRUE(program.pc.connectServed(program.port())) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// The README's worked example of a PC that plays the embroidery unit: docs/play_embroidery_unit.py
// with a design of two colours of 10 and 15 straight stitches changes to Embroidery, hands the
// design over, presses the start key and answers as the unit does, each colour to its end from the
// stitch data, until the design is finished; it prints what the README shows.
TEST(ExampleSession, ThePcPlaysTheEmbroideryUnitAsTheReadmeShows)
{
    const std::string shown = readmeBlockStartingWith("embroidery: entered");
    ASSERT_FALSE(shown.empty()) << "README.md shows no output of the embroidery unit's example";

    apptest::TemporaryFolder folder;
    const std::string design = folder / "design.dst";
    std::ofstream(design, std::ios::binary) << apptest::colouredStraightStitchDst({10, 15});
    apptest::RunningProgram program(folder / "machine");
    // The test's PC answers the first start's setup and leaves the link to the example.
    ASSERT_TRUE(program.start());
    program.pc.disconnect();

    const std::filesystem::path script = checkoutFolder() / "docs" / "play_embroidery_unit.py";
    const auto [output, status] = runCommand("python3 '" + script.string() + "' " + std::to_string(program.port()) +
                                             " --design '" + design + "'");
    EXPECT_EQ(status, 0) << output << program.output();
    EXPECT_EQ(output, shown) << program.output();
    program.expectOrderlyEnd();
}

// `make run-embroidery`'s launcher, scripts/run-embroidery.py: it starts the program, the player
// beside it on the port the program's console names, and a design of two colours handed to it is
// stitched out through its colour change to its end; the player serves on, and one SIGTERM to the
// launcher ends the program in order, the player with it, and the launcher with the program's
// status.
TEST(ExampleSession, TheEmbroideryLauncherStartsTheProgramWithTheUnitAndEndsThemTogether)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    {
        // A language chosen once: later starts show no setup, which would wait for a touch that the
        // launcher's PC does not make.
        apptest::RunningProgram setup(root);
        ASSERT_TRUE(setup.start(true, false));
        ASSERT_TRUE(setup.waitForScreen(apptest::kSetupLanguagesPage, "launcher-setup.png"));
        ASSERT_TRUE(setup.scriptSucceeds(apptest::click(210, 81))) << setup.output(); // the second language
        ASSERT_TRUE(setup.waitForScreen(apptest::kSetupThemesPage, "launcher-themes.png"));
        ASSERT_TRUE(setup.scriptSucceeds(apptest::click(apptest::kSetupLeaveX, apptest::kSetupLeaveY)));
        setup.expectOrderlyEnd();
    }
    const std::string design = folder / "design.dst";
    std::ofstream(design, std::ios::binary) << apptest::colouredStraightStitchDst({10, 15});

    const std::filesystem::path launcher = checkoutFolder() / "scripts" / "run-embroidery.py";
    apptest::EmulatorProcess launched({"--root", root, "--trace", "SYM=Info"}, {"SDL_VIDEODRIVER=offscreen"},
                                      {"python3", launcher.string(), "--design", design});
    ASSERT_TRUE(launched.started());
    ASSERT_TRUE(launched.waitForText("kvd-emulator: the PC link listens on 127.0.0.1 port", std::chrono::seconds(120)))
        << launched.output();
    for (const char* step : {"embroidery: entered", "design stored", "hoop detection asked: hoop 105",
                             "stitch data: 27 stitches in 2 colours", "colour 1 finished", "stitched 27 of 27",
                             "design finished: the hoop goes to its park position"}) {
        ASSERT_TRUE(launched.waitForText(step, std::chrono::seconds(180))) << step << "\n" << launched.output();
    }

    launched.signal(SIGTERM);
    EXPECT_EQ(launched.waitForExit(std::chrono::seconds(60)), 0) << launched.output();
    const std::string output = launched.output();
    EXPECT_NE(output.find("embroidery unit: the machine closed the link"), std::string::npos) << output;
    EXPECT_EQ(output.find("Traceback"), std::string::npos) << output;
}

} // namespace
