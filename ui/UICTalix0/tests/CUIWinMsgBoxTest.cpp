// The message box with its real screen files: the files load with every name bound, and boxes
// opened through the base's show run on the kit's screen until a button or their caller ends them.
#include "ui/UICTalix0/CUIWinMsgBox.h"

#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/MsgBoxTestKit.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

namespace msgboxwindowtest {

using msgboxtest::MsgBoxKit;
using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinMsgBox;

std::string msgBoxLowerCase(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace msgboxwindowtest

using namespace msgboxwindowtest;

TEST_F(MsgBoxKit, ATypeZeroBoxShowsItsCardAndItsOkButtonAnswersZero)
{
    int card = -2;
    const std::int32_t result = show(0, "Hello", PARI::ParameterPtr(), {
        [&] { card = shownCard(); },
        [&] { touch(435, 237); },
    });
    EXPECT_EQ(card, 0);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(leftOpen());
}

TEST_F(MsgBoxKit, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* loaded = nullptr;
    std::set<std::string> namesUsed;
    ASSERT_TRUE(onUi([&] {
        CUIWinMsgBox box(0, "", PARI::ParameterPtr());
        CScreenLibrary library((std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
        const UICTalix0::CScreenNames names = box.screenNames();
        loaded = library.load(CUIWinMsgBox::kScreenClass, names);
        if (loaded == nullptr) {
            return;
        }
        EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
        // With the keyboard and keypad cards still one panel each.
        EXPECT_EQ(loaded->nodes().size(), 87U);
        std::set<std::string> pictures;
        std::set<std::string> helpPages;
        for (const CScreenLibrary::CPart& part : loaded->parts()) {
            for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
                for (const UICTalix0::CScreenLookStep& step : look.steps) {
                    for (const UICTalix0::CScreenLookItem& item : step.items) {
                        const bool picture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                             item.kind == UICTalix0::ScreenLookItemKind::picture2;
                        if (picture && !item.fromModel && !item.name.empty()) {
                            pictures.insert(item.name);
                        }
                    }
                }
            }
            for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
                if (!node.help.empty()) {
                    helpPages.insert(node.help);
                }
            }
            for (std::int32_t index : part.callNames) {
                if (index >= 0) {
                    namesUsed.insert(names.entry(static_cast<std::size_t>(index)).name);
                }
            }
        }
        const std::set<std::string> expected = {"SWGBACKGROUND", "BUTTON_OK", "BUTTON_CANCEL", "ON", "OFF",
                                                "ARROW_SMALL_RIGHT", "TRASHCAN_OPENED", "TRASHCAN_CAP", "EDIT",
                                                // The initial-setup card's.
                                                "SCROLLUPENABLED", "SCROLLUPDISABLED", "SCROLLDOWNENABLED",
                                                "SCROLLDOWNDISABLED", "LANGUAGES", "NEXT_PAGE_ENABLED",
                                                "NEXT_PAGE_DISABLED", "EBY_COLOR_BIG", "BUTTON70NORMAL", "BUTTON70SEL2"};
        EXPECT_EQ(pictures, expected);
        EXPECT_EQ(helpPages,
                  (std::set<std::string>{"w0315", "w0266", "w4704", "w4712", "w4938", "w0326", "w0219"}));
        const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
        const std::set<std::string> graphics = screentest::zipMemberNames(work / "ui_graphics.zip");
        for (const std::string& picture : pictures) {
            EXPECT_EQ(graphics.count(msgBoxLowerCase(picture) + ".png"), 1U) << picture;
        }
        const std::set<std::string> help = screentest::zipMemberNames(work / "ui_language_english.zip");
        for (const char* page : {"w0315.htm", "w0266.htm", "m2.htm", "w4704.htm", "w4712.htm", "w4938.htm",
                                 "w0326.htm", "w0219.htm"}) {
            EXPECT_EQ(help.count(page), 1U) << page;
        }
    }));
    ASSERT_NE(loaded, nullptr) << capture.text();
    // The text model is the keyboard's and the keypad's.
    EXPECT_EQ(namesUsed, (std::set<std::string>{"typeModel", "messageModel", "confirm"}));
}
