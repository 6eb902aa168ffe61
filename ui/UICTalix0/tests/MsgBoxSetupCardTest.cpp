// The message box's initial-setup card (type 10) on the kit's screen, with the factory archives:
// a language touch switches the language and turns to the theme page, the next-page button turns
// without choosing; each leaving of the language page and the end of the box ask once for the
// settings to be saved; theme touches ask for their style and keep the page; OK ends the box with
// 1; the lists page four languages and twelve themes at a time; the caller's text is shown
// nowhere; the UI's end closes the open setup. The two pages against their reference pictures; the
// program's factory runs the box.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICTalix0/tests/MsgBoxTestKit.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace setupcardtest {

constexpr std::int32_t kSetupType = 10;
constexpr const char* kSetupText = "Initial User Setup";
constexpr std::uint16_t kLanguage = 138;
constexpr std::uint16_t kStyle = 335;
// A parameter that nothing on the card touches: its change requests mark the steps in the log.
constexpr std::uint16_t kMarker = 343;

// Screen points: the language entries, the buttons at the right edge of both pages (the lower one
// is next page on the language page and OK on the theme page), the theme entries.
struct SetupPoint {
    std::int16_t x;
    std::int16_t y;
};
constexpr SetupPoint languageEntry(int row)
{
    return {210, static_cast<std::int16_t>(33 + 48 * row)};
}
constexpr SetupPoint kScrollUp{445, 71};
constexpr SetupPoint kScrollDown{445, 148};
constexpr SetupPoint kLeavePage{445, 237};
constexpr SetupPoint themeEntry(int column, int row)
{
    return {static_cast<std::int16_t>(114 + 80 * column), static_cast<std::int16_t>(55 + 78 * row)};
}

// Notes, in the order they were sent, the save requests ("save") and the change requests of the
// language, the style and the marker ("<id>=<value>"). Made on the UI thread, where the card sends
// them, so that their order is the order of sending.
class SetupLog : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                 public partest::ChangeRequests {
public:
    SetupLog()
    {
        for (std::uint16_t id : {kLanguage, kStyle, kMarker}) {
            registerParameter(id, true);
        }
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { note("save"); }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string shown = "?";
        if (!value.isNull() && value->isString()) {
            shown = value->getString();
        } else if (!value.isNull() && value->isScalar()) {
            shown = std::to_string(value->getLong());
        }
        note(std::to_string(parameter->getId()) + "=" + shown);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    void note(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

std::string setupFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SetupCard : public msgboxtest::MsgBoxKit {
protected:
    void SetUp() override
    {
        msgboxtest::MsgBoxKit::SetUp();
        // A new machine: no language chosen yet, the first skin with its first texture.
        announce(uicutiltest::tempParameter(kLanguage, "UNDEFINED"));
        announce(uicutiltest::tempParameter(kStyle, 101));
        ASSERT_TRUE(onUi([this] {
            log = std::make_unique<SetupLog>();
            // The setup opens when the machine first reaches Sewing, whose sub-application keeps
            // every list's page buttons shown.
            UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, true);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, false);
            log.reset();
        }));
        msgboxtest::MsgBoxKit::TearDown();
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // The log once the UI thread has taken what the box sent.
    std::vector<std::string> logged()
    {
        EXPECT_TRUE(settle());
        return log->entries();
    }

    // In a step: a touch at the point; a marker in the log after what the steps so far sent.
    void touch(SetupPoint point) { msgboxtest::MsgBoxKit::touch(point.x, point.y); }
    static void mark(std::int32_t number)
    {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(kMarker, number);
    }
    // In a step: the card's page deck, and the shown page (-1 when the card is not shown).
    UIF::CUIFCardDeck* pages() const
    {
        UIF::CUIFCardDeck* deck = mainDeck();
        UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
        return card != nullptr && card->getCardValue() == static_cast<float>(kSetupType)
                   ? dynamic_cast<UIF::CUIFCardDeck*>(card->FirstChild())
                   : nullptr;
    }
    int shownPage() const { return pages() != nullptr ? shownIndex(*pages()) : -1; }
    // In a step: the list of the shown page.
    UIF::CUIFList* shownList() const
    {
        UIF::CUIFWidget* page = pages() != nullptr ? pages()->currentWidget() : nullptr;
        for (GkThing* child = page != nullptr ? page->FirstChild() : nullptr; child != nullptr;
             child = child->NextSibling()) {
            if (auto* list = dynamic_cast<UIF::CUIFList*>(child)) {
                return list;
            }
        }
        return nullptr;
    }
    // In a step: the texts of the shown list's rows, in row order ("-" for a row without an entry).
    std::vector<std::string> shownEntries() const
    {
        std::vector<UIF::CUIFWidget*> rows;
        UIF::CUIFList* list = shownList();
        for (GkThing* child = list != nullptr ? list->FirstChild() : nullptr; child != nullptr;
             child = child->NextSibling()) {
            if (auto* row = dynamic_cast<UIF::CUIFActionButton*>(child)) {
                rows.insert(rows.begin(), row);
            }
        }
        std::vector<std::string> texts;
        for (UIF::CUIFWidget* row : rows) {
            UIF::CUIFPresentationModel* model = row->getPresentationModel();
            UIF::IUIFTextProvider* text = model != nullptr ? model->getTextProvider() : nullptr;
            texts.push_back(text != nullptr && text->getText() != nullptr ? text->getText() : "-");
        }
        return texts;
    }

    std::unique_ptr<SetupLog> log;
};

} // namespace setupcardtest

using namespace setupcardtest;

TEST_F(SetupCard, ALanguageTouchSwitchesTheLanguageTurnsToTheThemesAndAsksForOneSave)
{
    std::vector<int> pagesSeen;
    const std::int32_t result =
        show(kSetupType, kSetupText, PARI::ParameterPtr(),
             {
                 [&] {
                     pagesSeen.push_back(shownPage());
                     EXPECT_EQ(shownEntries(), (std::vector<std::string>{"English", "Deutsch", "-", "-"}));
                     EXPECT_TRUE(screentest::matchesScreen(picture(), "msgbox-setup-languages"));
                 },
                 [&] { touch(languageEntry(1)); },
                 [&] {
                     pagesSeen.push_back(shownPage());
                     mark(1);
                 },
                 [&] { touch(kLeavePage); },
             });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(leftOpen());
    EXPECT_EQ(pagesSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(logged(), (std::vector<std::string>{"138=German", "save", "343=1", "save"}))
        << "the language first, then one save as the page is left, and one as OK ends the box";
}

TEST_F(SetupCard, TheNextPageButtonTurnsWithoutChoosingALanguageAndAsksForOneSave)
{
    std::vector<int> pagesSeen;
    const std::int32_t result =
        show(kSetupType, kSetupText, PARI::ParameterPtr(),
             {
                 [&] { touch(kLeavePage); },
                 [&] {
                     pagesSeen.push_back(shownPage());
                     EXPECT_EQ(shownEntries(),
                               (std::vector<std::string>{"1", "2", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
                     EXPECT_TRUE(screentest::matchesScreen(picture(), "msgbox-setup-themes"));
                     mark(1);
                 },
                 [&] { touch(kLeavePage); },
             });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pagesSeen, std::vector<int>{1});
    EXPECT_EQ(logged(), (std::vector<std::string>{"save", "343=1", "save"}));
}

TEST_F(SetupCard, EachThemeTouchAsksForItsSkinWithTheTextureKeptAndOnlyOkSaves)
{
    announce(uicutiltest::tempParameter(kStyle, 203));
    std::vector<int> pagesSeen;
    const std::int32_t result = show(kSetupType, kSetupText, PARI::ParameterPtr(),
                                     {
                                         [&] { touch(kLeavePage); },
                                         [&] { mark(1); },
                                         [&] { touch(themeEntry(0, 0)); },
                                         [&] { touch(themeEntry(1, 0)); },
                                         [&] { touch(themeEntry(0, 0)); },
                                         [&] {
                                             pagesSeen.push_back(shownPage());
                                             mark(2);
                                         },
                                         [&] { touch(kLeavePage); },
                                     });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pagesSeen, std::vector<int>{1}) << "a theme touch keeps the page";
    // Nothing applies the requests here: the style stays 203, so skin 2 asks for 203 again.
    EXPECT_EQ(logged(), (std::vector<std::string>{"save", "343=1", "335=103", "335=203", "335=103", "343=2", "save"}));
}

TEST_F(SetupCard, TheListsPageFourLanguagesAndTwelveThemesAtATime)
{
    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    const std::string language = setupFileBytes(work / "ui_language_german.zip");
    for (const char* name : {"dutch", "french", "italian", "spanish"}) {
        machineRoot().put(std::string("work/ui_language_") + name + ".zip", language);
    }
    const std::string skin = setupFileBytes(work / "ui_skin_1.zip");
    for (int number = 3; number <= 14; ++number) {
        machineRoot().put("work/ui_skin_" + std::to_string(number) + ".zip", skin);
    }
    using Rows = std::vector<std::string>;
    std::vector<Rows> seen;
    const auto look = [&] { seen.push_back(shownEntries()); };
    show(kSetupType, kSetupText, PARI::ParameterPtr(),
         {
             look,
             [&] { touch(kScrollDown); },
             look,
             [&] { touch(kScrollDown); },
             look,
             [&] { touch(kScrollUp); },
             look,
             [&] { touch(kLeavePage); },
             look,
             [&] { touch(kScrollDown); },
             look,
             [&] { touch(kScrollUp); },
             look,
         });
    const Rows firstThemes = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    const Rows lastThemes = {"13", "14", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
    const std::vector<Rows> expected = {
        {"Dutch", "English", "French", "Deutsch"},
        {"Italian", "Spanish", "-", "-"},
        {"Italian", "Spanish", "-", "-"},
        {"Dutch", "English", "French", "Deutsch"},
        firstThemes,
        lastThemes,
        firstThemes,
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SetupCard, TheProgramsFactoryRunsTheBoxUntilItsButtonAnswers)
{
    ASSERT_TRUE(onUi([] {
        UICUtil::IUIWinMsgBox::deleteFactory();
        UICUtil::IUIWinMsgBox::setFactory(new UICTalix0::CUIWinMsgBox::CFactory);
    }));
    int card = -1;
    const std::int32_t result = show(kSetupType, kSetupText, PARI::ParameterPtr(),
                                     {
                                         [&] { card = shownCard(); },
                                         [&] { touch(kLeavePage); },
                                         [&] { touch(kLeavePage); },
                                     });
    EXPECT_EQ(card, kSetupType);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(leftOpen());
}

TEST_F(SetupCard, ClosingTheOpenBoxesAtTheUisEndEndsTheSetupWithoutAnswer)
{
    int card = -1;
    const std::int32_t result = show(kSetupType, kSetupText, PARI::ParameterPtr(),
                                     {
                                         [&] { touch(kLeavePage); },
                                         [&] {
                                             card = shownCard();
                                             UICUtil::IUIWinMsgBox::closeOpenBoxes();
                                         },
                                     });
    EXPECT_EQ(card, kSetupType);
    EXPECT_EQ(result, 1) << "closed without a button";
    EXPECT_FALSE(leftOpen()) << "the box's loop ended before its caller had to close it";
    // Nothing is open any more: a second call finds nothing to close.
    ASSERT_TRUE(onUi([] { UICUtil::IUIWinMsgBox::closeOpenBoxes(); }));
    EXPECT_EQ(logged(), (std::vector<std::string>{"save", "save"}));
}

TEST_F(SetupCard, TheCallersTextIsShownNowhere)
{
    std::vector<gktest::Picture> shown;
    for (const char* text : {kSetupText, "A text of the caller's"}) {
        SCOPED_TRACE(text);
        show(kSetupType, text, PARI::ParameterPtr(),
             {
                 [&] { shown.push_back(picture()); },
                 [&] { touch(kLeavePage); },
                 [&] { shown.push_back(picture()); },
             });
    }
    ASSERT_EQ(shown.size(), 4U);
    EXPECT_TRUE(shown[0].pixels == shown[2].pixels) << "the language page";
    EXPECT_TRUE(shown[1].pixels == shown[3].pixels) << "the theme page";
}
