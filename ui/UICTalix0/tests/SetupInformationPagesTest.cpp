// The setup window's machine information, touched in the headless kit: the four cards paged by the
// arrows of their dialog bars (the first card's previous and the last card's next arrows are
// plain pictures), every back button saving before it shows the main menu, a language touch that
// saves on pen-up, the machine's lines, the dealer's lines edited in the text box, and the
// trace-log card, whose content stays hidden without debug mode while its "LOG" button still
// writes the log to the stick.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/MachineRoot.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace setupinformationtest {

using setupwintest::kSetupDeck;

constexpr const char* kFile = "card06information";
constexpr const char* kInfoDeck = "0.1";
// The dialog bar's arrows and the back button on every card.
constexpr std::int16_t kPrevX = 339, kNextX = 398, kBarY = 237;
constexpr std::int16_t kBackX = 29, kBackY = 147;

// The message boxes of the test: each notes its type and the text of the parameter it is opened
// on, and answers with the result given; a confirmed box has the new text typed into it.
class DealerBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char*, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox**) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        opened.push_back(std::to_string(type) + " " + (value.isNull() ? std::string("-") : value->getString()));
        if (result == UICUtil::IUIWinMsgBox::kResultConfirmed) {
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(typed)));
        }
        return result;
    }
    std::vector<std::string> opened;
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
    std::string typed;
};

class SetupInformationPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([&] {
            requests = std::make_unique<screentest::ParameterRequests>(
                std::initializer_list<std::uint16_t>{language, dealer1});
        }));
    }
    void TearDown() override
    {
        close();
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            if (UICUtil::IUIWinMsgBox::getFactory() == &boxes) {
                UICUtil::IUIWinMsgBox::setFactory(nullptr);
            }
        }));
        setupwintest::SetupWindow::TearDown();
    }
    // Opens the window and touches the information button of the main menu.
    void openInformation()
    {
        open();
        fresh();
        touch(380, 135);
        ASSERT_EQ(shown(kSetupDeck), 5);
    }
    int infoCard()
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kInfoDeck));
            if (deck != nullptr) {
                UIF::CUIFValueModel* value = deck->getValueModel();
                index = static_cast<int>(value->getValue() - value->getMinimum());
            }
        }));
        return index;
    }
    void announceText(const char* name, const std::string& text)
    {
        const std::uint16_t id = parameterId(name);
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::string()))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(text)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    std::vector<std::string> parameterRequests() { return requests->since(); }

    const std::uint16_t language = parameterId("KVD_CURRENT_LANGUAGE");
    const std::uint16_t dealer1 = parameterId("KVD_DEALER_DATA_1");
    std::unique_ptr<screentest::ParameterRequests> requests;
    DealerBoxes boxes;

private:
};

TEST_F(SetupInformationPages, TheArrowsPageThroughTheFourCardsAndStopAtTheEnds)
{
    announceText("KVD_SW_VERSION_TEXT", "32.30.50");
    announceText("KVD_BOOTLOADER_VERSION", "2.1");
    announceText("KVD_DATA_VERSION_TEXT", "50.1");
    announceText("ZRL_APPLICATIONVERSION", "1.4");
    announceText("EBY_MODULE_APPLICATIONVERSION", "3.2");
    announceLong(parameterId("KVD_RAM_SIZE_KB"), 65536, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_FLASH_SIZE_KB"), 131072, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_STITCHES_TOTAL"), 1234567, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_STITCHES_SINCE_LAST_MAINTENANCE"), 4321, 0, 0, 1 << 30);
    announceText("KVD_DEALER_DATA_1", "Marta");
    announceText("KVD_DEALER_DATA_2", "Keller");
    announceText("KVD_DEALER_DATA_3", "+41 44 555 01 00");
    announceText("KVD_DEALER_DATA_4", "+41 79 555 01 99");
    openInformation();
    EXPECT_TRUE(fresh().empty()) << "the page announces no sub-mode";
    const char* const screens[] = {"info-languages", "info-machine", "info-dealer", "info-tracelog"};
    for (int card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(infoCard(), card);
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinSetup-") + screens[card]));
        touch(kNextX, kBarY);
    }
    EXPECT_EQ(infoCard(), 3) << "no card after the last";
    for (int card = 2; card >= 0; --card) {
        touch(kPrevX, kBarY);
        EXPECT_EQ(infoCard(), card);
    }
    touch(kPrevX, kBarY);
    EXPECT_EQ(infoCard(), 0) << "no card before the first";
    EXPECT_TRUE(fresh().empty());
}

TEST_F(SetupInformationPages, EveryBackButtonSavesAndShowsTheMainMenu)
{
    for (int card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        openInformation();
        for (int step = 0; step < card; ++step) {
            touch(kNextX, kBarY);
        }
        ASSERT_EQ(infoCard(), card);
        parameterRequests();
        touch(kBackX, kBackY);
        EXPECT_EQ(shown(kSetupDeck), 0);
        EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
        // The information deck keeps its card; a new tree starts again at the first.
        close();
    }
}

TEST_F(SetupInformationPages, ADealerLineOpensTheTextBoxOnItsTextAndAsksForTheChangeWhenConfirmed)
{
    announceText("KVD_DEALER_DATA_1", "Marta");
    announceText("KVD_DEALER_DATA_4", "+41 79 555 01 99");
    ASSERT_TRUE(onUi([&] { UICUtil::IUIWinMsgBox::setFactory(&boxes); }));
    openInformation();
    touch(kNextX, kBarY);
    touch(kNextX, kBarY);
    ASSERT_EQ(infoCard(), 2);
    struct Case {
        const char* line;
        std::int16_t y;
        std::int32_t result;
        const char* typed;
        std::vector<std::string> opened, asked;
    };
    const Case cases[] = {
        {"first name, confirmed",
         36,
         UICUtil::IUIWinMsgBox::kResultConfirmed,
         "Anna",
         {"5 Marta"},
         {std::to_string(dealer1) + "=\"Anna\""}},
        {"mobile number, cancelled", 168, UICUtil::IUIWinMsgBox::kResultCancelled, "0", {"5 +41 79 555 01 99"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(onUi([&] {
            boxes.opened.clear();
            boxes.result = c.result;
            boxes.typed = c.typed;
        }));
        parameterRequests();
        touch(250, c.y);
        ASSERT_TRUE(settleWithKit());
        std::vector<std::string> opened;
        ASSERT_TRUE(onUi([&] { opened = boxes.opened; }));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(parameterRequests(), c.asked);
    }
}

TEST_F(SetupInformationPages, ALanguageTouchSavesOnPenUp)
{
    openInformation();
    parameterRequests();
    touch(238, 83);
    const std::vector<std::string> asked = parameterRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "save");
}

// A language touch shows the language on the screen at once, without the window built again: the
// machine card's texts and the help pages come in German after the German entry, in English again
// after the English one.
TEST_F(SetupInformationPages, ALanguageTouchShowsTheWindowsTextsAndHelpPagesInThatLanguageAtOnce)
{
    announceText("KVD_SW_VERSION_TEXT", "32.30.50");
    announceText("KVD_BOOTLOADER_VERSION", "2.1");
    announceText("KVD_DATA_VERSION_TEXT", "50.1");
    announceText("ZRL_APPLICATIONVERSION", "1.4");
    announceText("EBY_MODULE_APPLICATIONVERSION", "3.2");
    announceLong(parameterId("KVD_RAM_SIZE_KB"), 65536, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_FLASH_SIZE_KB"), 131072, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_STITCHES_TOTAL"), 1234567, 0, 0, 1 << 30);
    announceLong(parameterId("KVD_STITCHES_SINCE_LAST_MAINTENANCE"), 4321, 0, 0, 1 << 30);
    const auto helpPage = [this](const char* name) {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            UIF::IUIFTextProvider* page = pictures().createHelpPage(name);
            ASSERT_NE(page, nullptr);
            page->addRef();
            text = page->getText() != nullptr ? page->getText() : "";
            page->release();
        }));
        return text;
    };
    struct Case {
        const char* language;
        std::int16_t entryY;
        const char* machineCard;
        const char* pageTitle;
    };
    const Case cases[] = {
        {"German", 83, "CUIWinSetup-info-machine-german", "<b>Maschineninformation</b>"},
        {"English", 35, "CUIWinSetup-info-machine", "<b>Machine information</b>"},
    };
    openInformation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_EQ(infoCard(), 0);
        touch(238, c.entryY);
        std::string current;
        ASSERT_TRUE(onUi([&] { current = pictures().getCurrentLanguage(); }));
        EXPECT_EQ(current, c.language);
        touch(kNextX, kBarY);
        ASSERT_EQ(infoCard(), 1);
        EXPECT_TRUE(screentest::matchesScreen(picture(), c.machineCard));
        EXPECT_NE(helpPage("w4612.htm").find(c.pageTitle), std::string::npos) << helpPage("w4612.htm");
        touch(kPrevX, kBarY);
    }
}

TEST_F(SetupInformationPages, WithoutDebugTheTraceLogCardShowsOnlyItsBarAndItsLogButtonStillWritesTheLog)
{
    openInformation();
    for (int step = 0; step < 3; ++step) {
        touch(kNextX, kBarY);
    }
    ASSERT_EQ(infoCard(), 3);
    bool contentShown = true;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* content = widget(kFile, "0.1.4.1");
        ASSERT_NE(content, nullptr);
        contentShown = content->isVisible();
    }));
    EXPECT_FALSE(contentShown);
    // The fixture's machine root, whose PC_CARD folder is the memory stick.
    const std::filesystem::path log = std::filesystem::path(platform::machineRoot()) / "PC_CARD" / "log.txt";
    EXPECT_FALSE(std::filesystem::exists(log));
    touch(94, 237);
    ASSERT_TRUE(settleWithKit());
    EXPECT_TRUE(std::filesystem::exists(log));
}

} // namespace setupinformationtest
