// The picture support of the kit's tests: PNG files, reference comparisons and the headless session.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using gktest::Picture;

// A fresh folder below the system's temporary folder, removed with the object.
class TempFolder {
public:
    // The process id in the name keeps test programs that run at the same time apart. Within one
    // process the name alone tells folders apart, so two live objects need different names: the
    // second would empty the folder of the first, and whichever went first would remove it for
    // both.
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / ("kvd-gk-" + name + "-" + std::to_string(::getpid())))
    {
        // Clears what an earlier process with the same id may have left. A folder that does not
        // exist is no error here.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    // Only joins the path; nothing is created, so a test can also ask for a file that is missing
    // or lies in a missing subfolder.
    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Every channel takes values that a swap of channels, a lost low bit or a lost row would change.
Picture Sample(int width, int height)
{
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels go in row by row, so (x, y) is at y * width + x, and the top byte stays 0.
            // Pixel (1, 1), for example, gets red 38, green 55 and blue 4, which is 0x00263704.
            picture.pixels.push_back((static_cast<std::uint32_t>(x * 37 + 1) & 0xFF) << 16 |
                                     (static_cast<std::uint32_t>(y * 53 + 2) & 0xFF) << 8 |
                                     (static_cast<std::uint32_t>(x * y + 3) & 0xFF));
        }
    }
    return picture;
}

// Runs the comparison with KVD_UPDATE_PICTURES set as asked, and restores the environment.
::testing::AssertionResult CompareWith(const Picture& picture, const std::string& reference, bool update)
{
    const char* before = std::getenv("KVD_UPDATE_PICTURES");
    // A copy, because changing the variable below may invalidate the string that getenv returned.
    // After that, the old pointer is only tested for null.
    const std::string kept = before != nullptr ? before : "";
    if (update) {
        ::setenv("KVD_UPDATE_PICTURES", "1", 1);
    } else {
        ::unsetenv("KVD_UPDATE_PICTURES");
    }
    ::testing::AssertionResult result = gktest::MatchesReference(picture, reference);
    // A variable that was not set is removed again rather than left empty, so a later test finds
    // the environment as it was.
    if (before != nullptr) {
        ::setenv("KVD_UPDATE_PICTURES", kept.c_str(), 1);
    } else {
        ::unsetenv("KVD_UPDATE_PICTURES");
    }
    return result;
}

// The path of the actual picture that a failure message names.
std::string NamedActual(const std::string& message)
{
    const std::string mark = "the actual picture is ";
    const std::size_t at = message.find(mark);
    // Takes everything up to the end of the message, which works only while the path is the last
    // thing in it. Without the mark the result is empty.
    return at == std::string::npos ? std::string() : message.substr(at + mark.size());
}

TEST(GkPng, KeepsEveryPixelThroughAFileAndReadsRowsByTheStride)
{
    const TempFolder folder("png");
    const Picture sample = Sample(7, 5);
    ASSERT_TRUE(gktest::writePng(folder.File("sample.png"), sample));
    Picture read;
    ASSERT_TRUE(gktest::readPng(folder.File("sample.png"), read));
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.pixels, sample.pixels);

    // Rows 9 pixels apart, of which 7 are the picture; the rest must not leak in.
    std::vector<std::uint32_t> strided(9 * 5, 0x00ABCDEF);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The top byte is filled on purpose: the picture read back must equal the sample,
            // whose top bytes are 0, so the writer has to drop it. Columns 7 and 8 of each row
            // keep the filler colour.
            strided[static_cast<std::size_t>(y * 9 + x)] = sample.At(x, y) | 0x7D000000;
        }
    }
    ASSERT_TRUE(gktest::writePng(folder.File("strided.png"), strided.data(), 7, 5, 9));
    ASSERT_TRUE(gktest::readPng(folder.File("strided.png"), read));
    EXPECT_EQ(read.pixels, sample.pixels);
}

TEST(GkPng, RefusesWhatCannotBeAPicture)
{
    const TempFolder folder("png-bad");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // readPng opens it.
    std::ofstream(folder.File("text.png")) << "no picture";
    Picture read;
    std::string error;
    EXPECT_FALSE(gktest::readPng(folder.File("missing.png"), read, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(gktest::readPng(folder.File("text.png"), read, &error));
    const std::uint32_t pixel = 0;
    EXPECT_FALSE(gktest::writePng(folder.File("empty.png"), &pixel, 0, 1, 1));
    // Rows 2 pixels wide cannot lie 1 pixel apart. The refusal must come before the pixels are
    // read, as there is only one.
    EXPECT_FALSE(gktest::writePng(folder.File("narrow.png"), &pixel, 2, 1, 1));
    EXPECT_FALSE(gktest::writePng(folder.File("none/in/a/missing/folder.png"), Sample(2, 2)));
}

TEST(GkPng, ShowsTheDisplayCopyWithoutTheTransparencyByte)
{
    L32Screen screen(GkRectangle(0, 0, 7, 3));
    GkThing thing(GkRectangle(0, 0, 7, 3), 1, GkThing::kFrameNone);
    thing.AddStatus(GkThing::kVisible);
    // Rectangles include their right and bottom edges, so this is the left 4 of the 8 columns. The
    // line below is drawn across all 8, yet only these may reach the display copy.
    screen.Invalidate(GkRectangle(0, 0, 3, 3));
    screen.BeginDraw(&thing);
    screen.HorizontalLine(0, 7, 0, 0x00102030, 4);
    screen.PutPixel(&thing, 1, 1, 0x7D405060);
    screen.EndDraw();
    const Picture shown = gktest::DisplayPicture(screen);
    ASSERT_EQ(shown.width, 8);
    ASSERT_EQ(shown.height, 4);
    EXPECT_EQ(shown.At(0, 0), 0x00102030u);
    EXPECT_EQ(shown.At(1, 1), 0x00405060u);
    // Outside the shown area the display copy is still the first, black, picture.
    EXPECT_EQ(shown.At(4, 0), 0u);
}

TEST(GkReference, PassesOnEqualPicturesAndNamesWhatDiffers)
{
    const TempFolder folder("reference");
    const Picture stored = Sample(6, 4);
    const std::string path = folder.File("reference.png");
    ASSERT_TRUE(gktest::writePng(path, stored));
    EXPECT_TRUE(CompareWith(stored, path, false));

    Picture changed = stored;
    // Pixel (3, 2), whose blue goes from 9 to 8: a single step in one channel must already count
    // as a difference.
    changed.pixels[2 * 6 + 3] ^= 0x000001;
    changed.pixels[3 * 6 + 5] = 0x00FF00FF;
    const ::testing::AssertionResult differs = CompareWith(changed, path, false);
    ASSERT_FALSE(differs);
    const std::string message = differs.message();
    EXPECT_NE(message.find("2 pixels differ"), std::string::npos) << message;
    // The smallest box around both changed pixels, (3, 2) and (5, 3).
    EXPECT_NE(message.find("(3, 2) - (5, 3)"), std::string::npos) << message;
    EXPECT_NE(message.find("first at (3, 2)"), std::string::npos) << message;
    // The drawn picture and its differences lie in the build tree's one folder of the program.
    const std::filesystem::path actual = NamedActual(message);
    EXPECT_EQ(actual, std::filesystem::path(gktest::ActualPicturesFolder()) / "reference.png");
    // The folder carries the name of the test program, so this expectation depends on the program
    // being called gui_kit_tests.
    EXPECT_EQ(actual.parent_path().filename(), "gui_kit_tests");
    EXPECT_EQ(actual.parent_path().parent_path().filename(), "pictures-actual");
    Picture kept;
    ASSERT_TRUE(gktest::readPng(actual.string(), kept)) << message;
    EXPECT_EQ(kept.pixels, changed.pixels);
    const std::filesystem::path diff = actual.parent_path() / "reference-diff.png";
    EXPECT_NE(message.find("the differences are in " + diff.string()), std::string::npos) << message;
    Picture differences;
    ASSERT_TRUE(gktest::readPng(diff.string(), differences)) << message;
    EXPECT_EQ(differences.At(3, 2), 0x00FF0000u);
    EXPECT_EQ(differences.At(5, 3), 0x00FF0000u);
    // Each channel is divided by four; the mask clears the bits that the shift moves in from the
    // channel above.
    EXPECT_EQ(differences.At(0, 0), (stored.At(0, 0) >> 2) & 0x003F3F3Fu) << "the dimmed reference elsewhere";

    const ::testing::AssertionResult resized = CompareWith(Sample(6, 5), path, false);
    ASSERT_FALSE(resized);
    EXPECT_NE(std::string(resized.message()).find("6 x 4, the drawn one 6 x 5"), std::string::npos)
        << resized.message();
}

// A small difference is drawn into the message, a letter per colour, reference beside drawn, so that
// the log of a run that fails only at times shows what the screen had there.
TEST(GkReference, ASmallDifferenceIsDrawnIntoTheMessage)
{
    const TempFolder folder("reference-small");
    const Picture stored{10, 8, std::vector<std::uint32_t>(80, 0x101010)};
    const std::string path = folder.File("reference.png");
    ASSERT_TRUE(gktest::writePng(path, stored));
    Picture changed = stored;
    // Pixel (5, 4). The box expected in the message reaches three pixels further on each side,
    // from (2, 1) to (8, 7), which just fits into the 10 x 8 picture.
    changed.pixels[4 * 10 + 5] = 0xFF0000;
    const std::string message = CompareWith(changed, path, false).message();
    EXPECT_NE(message.find("(2, 1) - (8, 7), reference | drawn:"), std::string::npos) << message;
    // Rows 3 and 4 of the box, seven letters each; the changed pixel is the fourth letter of the
    // second row, on the drawn side only.
    EXPECT_NE(message.find("\n  aaaaaaa | aaaaaaa\n  aaaaaaa | aaabaaa\n"), std::string::npos) << message;
    EXPECT_NE(message.find("a 0x101010, b 0xFF0000"), std::string::npos) << message;

    // A large difference gives its box only.
    const Picture wide{60, 50, std::vector<std::uint32_t>(3000, 0x101010)};
    ASSERT_TRUE(gktest::writePng(path, wide));
    const Picture other{60, 50, std::vector<std::uint32_t>(3000, 0x202020)};
    const std::string large = CompareWith(other, path, false).message();
    EXPECT_NE(large.find("3000 pixels differ"), std::string::npos) << large;
    EXPECT_EQ(large.find("reference | drawn"), std::string::npos) << large;
}

TEST(GkReference, AMissingPictureFailsUnlessAnUpdateWritesIt)
{
    const TempFolder folder("reference-update");
    const std::string path = folder.File("new.png");
    const Picture drawn = Sample(3, 3);
    const ::testing::AssertionResult missing = CompareWith(drawn, path, false);
    ASSERT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("KVD_UPDATE_PICTURES=1"), std::string::npos) << missing.message();
    // A failed comparison must not create the reference, or the next run would pass against an
    // unchecked picture.
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(CompareWith(drawn, path, true));
    Picture written;
    ASSERT_TRUE(gktest::readPng(path, written));
    EXPECT_EQ(written.pixels, drawn.pixels);
    // An update rewrites a reference picture that differs.
    const Picture redrawn = Sample(4, 2);
    EXPECT_TRUE(CompareWith(redrawn, path, true));
    // Passing without the update shows that the 4 x 2 picture replaced the 3 x 3 one on disk, size
    // included.
    EXPECT_TRUE(CompareWith(redrawn, path, false));
}

TEST(GkKitSession, PublishesTheKitForItsLifetimeOnly)
{
    {
        // The inner block ends the session before the last three checks, which need its destructor
        // to have run.
        const gktest::KitSession session;
        EXPECT_EQ(GkThing::GetScreen(), &session.Screen());
        EXPECT_EQ(GkThing::GetMessageQueue(), &session.Queue());
        EXPECT_EQ(GkThing::GetPresentationManager(), &session.Manager());
        EXPECT_EQ(session.Screen().Width(), 480);
        EXPECT_EQ(session.Screen().Height(), 272);
        EXPECT_EQ(session.Manager().RealRect(), GkRectangle(0, 0, 479, 271));

        // A window left in the tree goes with the session.
        auto* child = new GkThing(GkRectangle(10, 10, 50, 50), 7, GkThing::kFrameNone);
        session.Manager().Add(child, false);

        GkMessage message;
        // The test itself posts no message, and still Receive has to return, with a terminate
        // message for the manager that has no source.
        session.Queue().Receive(message);
        EXPECT_EQ(message.type, GkMessage::kTerminate);
        EXPECT_EQ(message.target, &session.Manager());
        EXPECT_EQ(message.source, nullptr);
    }
    EXPECT_EQ(GkThing::GetScreen(), nullptr);
    EXPECT_EQ(GkThing::GetMessageQueue(), nullptr);
    EXPECT_EQ(GkThing::GetPresentationManager(), nullptr);
}

} // namespace
