// The UI's font provider over the font files of the factory data: the fonts by index, the GUI
// kit's system font for a file that did not load, the Japanese pages behind the small, default and
// bold fonts but not the medium one, and each file read once.
#include "ui/UICTalix0/CKX2Fonts.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/screen/GkFont.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICUtil/fonts/UICUtilBuiltInFont.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using UICTalix0::CKX2Fonts;

class Kx2Fonts : public ::testing::Test {
protected:
    void TearDown() override { CKX2Fonts::releaseFonts(); }

    // Copies the factory data's font file into the machine root's working folder.
    void putFactoryFont(const char* name)
    {
        std::ifstream in(std::filesystem::path(kvdtest::factoryDataDir()) / "work" / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        root.put(std::string("work/") + name, bytes.str());
    }
    static const GkFont* lastPage(const GkFont* font)
    {
        while (font->next != nullptr) {
            font = font->next;
        }
        return font;
    }

    uuiwintest::OsServices services;
    fsatest::MachineFilesRoot root{"kx2fonts"};
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
};

TEST_F(Kx2Fonts, IndicesChooseTheFontsAndAMissingFileGivesTheSystemFont)
{
    for (const char* name :
         {CKX2Fonts::kSmallFile, CKX2Fonts::kMediumFile, CKX2Fonts::kDefaultFile, CKX2Fonts::kJapaneseFile}) {
        putFactoryFont(name);
    }
    CKX2Fonts fonts;
    EXPECT_EQ(fonts.getFontAt(0), UICUtil::builtInFont13());
    EXPECT_EQ(fonts.getFontAt(1)->height, 11) << "small";
    EXPECT_EQ(fonts.getFontAt(2)->height, 13) << "medium";
    const GkFont* standard = fonts.getFontAt(3);
    EXPECT_EQ(standard->height, 16);
    EXPECT_NE(standard, GkBuiltInFont16());
    for (int index : {4, 5, 6}) {
        EXPECT_EQ(fonts.getFontAt(index), GkBuiltInFont16()) << "no bold file: index " << index;
    }
    for (int index : {7, 9, 1000, -1}) {
        EXPECT_EQ(fonts.getFontAt(index), standard) << "index " << index;
    }
    EXPECT_NE(capture.take().find("Failed to load fontfile: ui_font_bold.bin"), std::string::npos);

    // The Japanese pages end the small and the default chain; the medium one keeps its own end.
    EXPECT_EQ(lastPage(fonts.getFontAt(1))->first, 0x2000);
    EXPECT_EQ(lastPage(standard)->first, 0x2000);
    EXPECT_EQ(lastPage(standard), lastPage(fonts.getFontAt(1))) << "one Japanese chain shared";
    EXPECT_EQ(lastPage(fonts.getFontAt(2))->first, 8364);

    // A file that failed is not read again, even once it is there.
    putFactoryFont(CKX2Fonts::kBoldFile);
    EXPECT_EQ(fonts.getFontAt(5), GkBuiltInFont16());
    EXPECT_EQ(capture.take().find("Failed to load fontfile"), std::string::npos);
}

TEST_F(Kx2Fonts, WithoutTheJapaneseFileTheChainsStayAsRead)
{
    for (const char* name : {CKX2Fonts::kSmallFile, CKX2Fonts::kDefaultFile, CKX2Fonts::kBoldFile}) {
        putFactoryFont(name);
    }
    CKX2Fonts fonts;
    EXPECT_EQ(fonts.getFontAt(2), GkBuiltInFont16()) << "no medium file";
    for (int index : {1, 3, 4}) {
        EXPECT_EQ(lastPage(fonts.getFontAt(index))->first, 8364) << "index " << index;
    }
    EXPECT_EQ(fonts.getFontAt(6), fonts.getFontAt(4));
    EXPECT_EQ(fonts.getFontAt(4)->height, 16);
}

} // namespace
