// The message box with its real screen files: the files load with every name bound, and boxes
// opened through the base's show run on the kit's screen until a button or their caller ends them:
// the result of each kind of box, what its message panels show (a text, a help page, a
// thumbnail), a confirmed or cancelled entry in the parameter's TEMP layer, the animations, and
// each simple card against its reference picture.
#include "ui/UICTalix0/CUIWinMsgBox.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/MsgBoxTestKit.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The things of that class below the thing (itself included), in the kit's child order.
template <class T>
void msgBoxCollect(GkThing* thing, std::vector<T*>& out)
{
    if (auto* found = dynamic_cast<T*>(thing)) {
        out.push_back(found);
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        msgBoxCollect(child, out);
    }
}

// Button centres: the OK and cancel buttons of the questions, the lone button of types 0 and 1.
constexpr std::int16_t kOkX = 360;
constexpr std::int16_t kCancelX = 435;
constexpr std::int16_t kButtonY = 237;

// A picture of one colour as a stored thumbnail holds it: "png" and the bytes of a PNG file.
std::vector<std::uint8_t> msgBoxPngBytes(int width, int height, std::uint32_t colour)
{
    gktest::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width * height), colour);
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("msgbox-thumbnail-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(gktest::writePng(path.string(), picture));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes = {'p', 'n', 'g'};
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

} // namespace msgboxwindowtest

using namespace msgboxwindowtest;

// A box goes from the screen whichever way it ends: by its button, or closed by its caller while
// it waits (result 1), as the message-box service ends it.
TEST_F(MsgBoxKit, ABoxLeavesTheScreenWhetherItsButtonOrItsCallerEndsIt)
{
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "caller");
        int dialogsOpen = 0;
        std::vector<MsgBoxKit::Step> steps = {
            [&] { dialogsOpen = kit->session().Manager().FirstChild() != nullptr ? 1 : 0; }};
        if (button) {
            steps.push_back([&] { touch(kCancelX, kButtonY); });
        }
        EXPECT_EQ(show(0, "Hello", PARI::ParameterPtr(), steps), button ? 0 : 1);
        EXPECT_EQ(leftOpen(), !button);
        EXPECT_EQ(dialogsOpen, 1);
        bool screenEmpty = false;
        ASSERT_TRUE(onUi([&] { screenEmpty = kit->session().Manager().FirstChild() == nullptr; }));
        EXPECT_TRUE(screenEmpty);
    }
}

TEST_F(MsgBoxKit, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* loaded = nullptr;
    std::set<std::string> namesUsed;
    screenaudit::prepare();
    ASSERT_TRUE(onUi([&] {
        CUIWinMsgBox box(0, "", PARI::ParameterPtr());
        CScreenLibrary library((std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
        const UICTalix0::CScreenNames names = box.screenNames();
        loaded = library.load(CUIWinMsgBox::kScreenClass, names);
        if (loaded == nullptr) {
            return;
        }
        EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
        // Every card of the window.
        EXPECT_EQ(loaded->nodes().size(), 281U);
        EXPECT_TRUE(screenaudit::audited(CUIWinMsgBox::kScreenClass, *loaded));
        // The boxes that components ask for by name show their help pages.
        EXPECT_TRUE(screenaudit::clean(screenaudit::kNamedBoxes, screenaudit::auditNamedBoxes()));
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
        const std::set<std::string> expected = {
            "SWGBACKGROUND", "BUTTON_OK", "BUTTON_CANCEL", "ON", "OFF", "ARROW_SMALL_RIGHT", "TRASHCAN_OPENED",
            "TRASHCAN_CAP", "EDIT",
            // The keyboard and the keypad.
            "BUTTONKEYBOARDNORMAL", "BUTTONKEYBOARDSPACENORMAL", "BUTTONKEYBOARDTEXT", "BACKSPACE", "BUTTONNORMAL",
            "BUTTONSEL2", "SELECTIONBYNUMBER", "BUTTONALPHABETNORMAL", "BUTTONALPHABETSEL", "FINDBYNUMBERSEL",
            // The initial-setup card.
            "SCROLLUPENABLED", "SCROLLUPDISABLED", "SCROLLDOWNENABLED", "SCROLLDOWNDISABLED", "LANGUAGES",
            "NEXT_PAGE_ENABLED", "NEXT_PAGE_DISABLED", "EBY_COLOR_BIG", "BUTTON70NORMAL", "BUTTON70SEL2"};
        EXPECT_EQ(pictures, expected);
        EXPECT_EQ(helpPages, (std::set<std::string>{"w0315", "w0266", "w4606", "w4651", "w4962", "w4963", "w4964",
                                                    "w4965", "w4966", "w4967", "w4968", "w4969", "w4970", "w4704",
                                                    "w4712", "w4938", "w0326", "w0219"}));
        const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
        const std::set<std::string> graphics = screentest::factoryPictures();
        for (const std::string& picture : pictures) {
            EXPECT_EQ(graphics.count(msgBoxLowerCase(picture) + ".png"), 1U) << picture;
        }
        const std::set<std::string> help = screentest::zipMemberNames(work / "ui_language_english.zip");
        for (const char* page :
             {"w0315.htm", "w0266.htm", "m2.htm", "w4704.htm", "w4712.htm", "w4938.htm", "w0326.htm", "w0219.htm"}) {
            EXPECT_EQ(help.count(page), 1U) << page;
        }
        for (const std::string& page : helpPages) {
            EXPECT_EQ(help.count(page + ".htm"), 1U) << page;
        }
    }));
    ASSERT_NE(loaded, nullptr) << capture.text();
    EXPECT_EQ(namesUsed, (std::set<std::string>{"typeModel", "messageModel", "textModel", "confirm"}));
}

// Each kind of box shows its own card and answers the button that ended it; a touch anywhere ends
// the notice; the box without buttons, and a type-12 box, which has no card, end only when their
// caller closes them, with 1.
TEST_F(MsgBoxKit, EachTypeShowsItsCardAndAnswersTheButtonThatEndedIt)
{
    struct Case {
        std::int32_t type;
        std::int16_t x; // the touch; 0: none, the caller closes the box
        std::int16_t y;
        std::int32_t result;
        int card; // -1: the background alone
    };
    const Case cases[] = {
        {0, kCancelX, kButtonY, 0, 0},
        {1, kCancelX, kButtonY, 1, 1},
        {2, kOkX, kButtonY, 0, 2},
        {2, kCancelX, kButtonY, 1, 2},
        {3, kOkX, kButtonY, 0, 3},
        {3, kCancelX, kButtonY, 1, 3},
        {4, kOkX, kButtonY, 0, 4},
        {4, kCancelX, kButtonY, 1, 4},
        {7, kOkX, kButtonY, 0, 7},
        {7, kCancelX, kButtonY, 1, 7},
        {9, 40, 30, 0, 9},
        {9, 440, 250, 0, 9},
        {11, kOkX, kButtonY, 0, 11},
        {11, kCancelX, kButtonY, 1, 11},
        {8, 0, 0, 1, 8},
        {12, 0, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " touched at " + std::to_string(c.x));
        int card = -2;
        bool stillOpen = false;
        std::vector<MsgBoxKit::Step> steps = {[&] { card = shownCard(); }};
        if (c.x != 0) {
            steps.push_back([&] { touch(c.x, c.y); });
        } else {
            // Touches where other cards have buttons end nothing.
            steps.push_back([&] {
                touch(kOkX, kButtonY);
                touch(kCancelX, kButtonY);
                stillOpen = box()->isOpen();
                box()->close();
            });
        }
        EXPECT_EQ(show(c.type, "Sample", PARI::ParameterPtr(), steps), c.result);
        EXPECT_EQ(card, c.card);
        EXPECT_EQ(stillOpen, c.x == 0);
        EXPECT_FALSE(leftOpen());
    }
}

// The base makes the type model with maximum 12; the main deck's build takes it to 11, its last
// card value, and a type above it keeps its value and shows no card.
TEST_F(MsgBoxKit, TheBuildSetsTheTypeModelsMaximumToEleven)
{
    float before = 0.0F;
    ASSERT_TRUE(onUi([&] { before = CUIWinMsgBox(12, "", PARI::ParameterPtr()).getTypeModel()->getMaximum(); }));
    EXPECT_EQ(before, 12.0F);
    for (std::int32_t type : {0, 12}) {
        float minimum = -1.0F;
        float maximum = -1.0F;
        float value = -1.0F;
        show(type, "", PARI::ParameterPtr(), {[&] {
                 UIF::CUIFValueModel* model = box()->getTypeModel();
                 minimum = model->getMinimum();
                 maximum = model->getMaximum();
                 value = model->getValue();
             }});
        EXPECT_EQ(minimum, 0.0F) << type;
        EXPECT_EQ(maximum, 11.0F) << type;
        EXPECT_EQ(value, static_cast<float>(type));
    }
}

// A text that names a help page shows that page in the message panel, not the text.
TEST_F(MsgBoxKit, AnHtmTextShowsItsHelpPageInTheMessagePanel)
{
    std::vector<std::string> pages;
    bool textShown = true;
    EXPECT_EQ(show(2, "htm://m2.htm", PARI::ParameterPtr(),
                   {[&] {
                        std::vector<UIF::CUIFHTMLPanel*> panels;
                        msgBoxCollect(mainDeck()->currentWidget(), panels);
                        for (UIF::CUIFHTMLPanel* panel : panels) {
                            pages.push_back(panel->getCurrentPage());
                        }
                        textShown = box()->getMessageModel() != box()->getTextModel();
                    },
                    [&] { touch(kOkX, kButtonY); }}),
              0);
    EXPECT_EQ(pages, std::vector<std::string>{"m2.htm"});
    EXPECT_FALSE(textShown);
}

// A box opened after a language change shows its page, or the program's text it was given, in that
// language, and after the change back in English again: the factory's archives follow the
// language, nothing of the first stays. A text that the table lacks (a file's name) shows as given;
// one that the program builds around a name (the dealer file's) takes the name into its translation.
TEST_F(MsgBoxKit, ABoxShowsItsPageAndTheProgramsTextInTheLanguageChosenBeforeIt)
{
    struct Case {
        const char* language;
        const char* screen;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"German",
         "msgbox-no-memory-stick-german",
         {"Die Kombination kann nicht \xFC"
          "berschrieben werden - sie ist schreibgesch\xFC"
          "tzt!",
          "design.vp3", "Datei dealer.txt nicht gefunden!"}},
        {"English",
         "msgbox-no-memory-stick-english",
         {"Cant Overwrite Combination - it is read only!", "design.vp3", "File dealer.txt not found!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(onUi([&] { pictures().setLanguage(c.language); }));
        show(1, "htm://KVD_UPD_NO_MEMORYSTICK.htm", PARI::ParameterPtr(),
             {[&] { EXPECT_TRUE(screentest::matchesScreen(picture(), c.screen)); }});
        std::vector<std::string> shown;
        std::string dealer;
        ASSERT_TRUE(
            onUi([&] { dealer = UICSrc::CUIActionFillDealerDataFromFile::notFoundText("PC_CARD\\dealer.txt"); }));
        for (const char* given : {"Cant Overwrite Combination - it is read only!", "design.vp3", dealer.c_str()}) {
            show(0, given, PARI::ParameterPtr(), {[&] {
                     UIF::IUIFTextProvider* text = box()->getMessageModel()->getTextProvider();
                     shown.push_back(text != nullptr && text->getText() != nullptr ? text->getText() : "");
                 }});
        }
        EXPECT_EQ(shown, c.texts);
    }
}

// A box with the thumbnail parameter shows the thumbnail in its picture message and not the text it
// was given, on both picture cards.
TEST_F(MsgBoxKit, AThumbnailParameterShowsThePictureAndNoText)
{
    const std::vector<std::uint8_t> png = msgBoxPngBytes(60, 40, 0x00FF0000);
    for (std::int32_t type : {7, 11}) {
        SCOPED_TRACE(type);
        auto bytes = std::make_unique<BTI::CByteArray>();
        auto* raw = new std::uint8_t[png.size()];
        std::copy(png.begin(), png.end(), raw);
        bytes->attach(raw, png.size());
        PARI::ParameterPtr thumbnail(new PARI::CParameter(UICUtil::CUIModelText::kThumbnailId));
        thumbnail->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
        std::string text = "unread";
        int red = 0;
        show(type, "Not this text", thumbnail, {[&] {
                 const char* shown = box()->getTextModel()->getText();
                 text = shown != nullptr ? shown : "";
                 const gktest::Picture screen = picture();
                 for (std::uint32_t pixel : screen.pixels) {
                     red += pixel == 0x00FF0000 ? 1 : 0;
                 }
             }});
        EXPECT_EQ(text, "");
        EXPECT_EQ(red, 60 * 40) << "the whole thumbnail, once";
    }
}

// An entry box's confirmation puts the entry into its parameter's TEMP layer, or clears the layer
// when the entry gives no value; its cancel leaves the parameter as it was. The entry is typed
// into the box's text model as its keys do.
TEST_F(MsgBoxKit, OkPutsTheEntryIntoTheTempLayerAndCancelLeavesIt)
{
    // EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE, a long parameter; 379 holds a vector, which a typed text
    // gives no value for.
    constexpr std::uint16_t kLong = 95;
    constexpr std::uint16_t kVector = 379;
    struct Case {
        std::uint16_t id;
        const char* typed;
        std::int32_t button;
        bool temp;          // the TEMP layer holds a value afterwards
        std::int32_t value; // that value, for the long
    };
    const Case cases[] = {
        {kLong, "42", 0, true, 42},  {kLong, "42", 1, true, 7},  {kLong, "", 0, true, 0},
        {kVector, "1", 0, false, 0}, {kVector, "1", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " \"" + c.typed + "\", button " + std::to_string(c.button));
        PARI::ParameterPtr parameter(new PARI::CParameter(c.id));
        if (c.id == kLong) {
            parameter->setTempValue(std::int32_t{7});
        } else {
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::vector<std::int32_t>{1, 2})));
        }
        const std::int32_t result = show(5, nullptr, parameter, {[&] {
                                             box()->getTextModel()->clear();
                                             box()->getTextModel()->appendText(c.typed);
                                             UICUtil::IUIWinMsgBox::CConfirmationAction* action =
                                                 box()->createConfirmationAction(c.button);
                                             action->addRef();
                                             action->execute(0.0F);
                                             action->release();
                                         }});
        EXPECT_EQ(result, c.button);
        ASSERT_EQ(PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, false), c.temp);
        if (c.temp && c.id == kLong) {
            EXPECT_EQ(parameter->getValue(PARI::CParameter::eTemporaryLayer, false)->getLong(), c.value);
        }
    }
}

// The moving parts of the trash-can animation glide back and forth between their places: half an
// interval into each card, the arrow (id 1) and the lid (id 2) stand between their places on the
// two cards; the can (id 0) stays.
TEST_F(MsgBoxKit, TheTrashCanAnimationsMovingPartsGlideBackAndForth)
{
    // Each part's place in its card at ticks 0, 10, 20, 30 and 40 of the animation.
    std::map<int, std::vector<std::pair<int, int>>> places;
    show(7, "", PARI::ParameterPtr(), {[&] {
             std::vector<UIF::CUIFCardDeck*> decks;
             msgBoxCollect(mainDeck()->currentWidget(), decks);
             ASSERT_EQ(decks.size(), 1U);
             for (int half = 0; half < 5; ++half) {
                 UIF::CUIFWidget* card = decks[0]->currentWidget();
                 for (GkThing* part = card->FirstChild(); part != nullptr; part = part->NextSibling()) {
                     places[part->Id()].emplace_back(part->RealRect().left - card->RealRect().left,
                                                     part->RealRect().top - card->RealRect().top);
                 }
                 ticks(10);
             }
         }});
    using Place = std::pair<int, int>;
    ASSERT_EQ(places[1].size(), 5U);
    ASSERT_EQ(places[2].size(), 5U);
    EXPECT_EQ(places[0], std::vector<Place>(5, Place(50, 29)));
    // Halfway there, arrived, halfway back, back.
    EXPECT_EQ(places[1][0], Place(12, 18));
    EXPECT_EQ(places[1][1], Place(36, 18));
    EXPECT_EQ(places[1][2], Place(60, 18));
    EXPECT_EQ(places[1][3], Place(36, 18));
    EXPECT_EQ(places[1][4], Place(12, 18));
    EXPECT_EQ(places[2][0], Place(50, 0));
    EXPECT_GT(places[2][1].second, 0);
    EXPECT_LT(places[2][1].second, 11);
    EXPECT_EQ(places[2][2], Place(50, 11));
    EXPECT_GT(places[2][3].second, 0);
    EXPECT_LT(places[2][3].second, 11);
    EXPECT_EQ(places[2][4], Place(50, 0));
}

// The animations step through their cards while their card is shown, and every opening starts
// them again at the first card.
TEST_F(MsgBoxKit, TheAnimationsStepThroughTheirCardsAndRestartAtEachOpening)
{
    struct Case {
        std::int32_t type;
        int interval; // ticks a card
        int cards;
    };
    for (const Case& c : {Case{7, 20, 2}, Case{11, 8, 6}}) {
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE("type " + std::to_string(c.type) + ", opening " + std::to_string(opening));
            std::vector<int> shown;
            show(c.type, "Animated", PARI::ParameterPtr(), {[&] {
                     std::vector<UIF::CUIFCardDeck*> decks;
                     msgBoxCollect(mainDeck()->currentWidget(), decks);
                     ASSERT_EQ(decks.size(), 1U);
                     shown.push_back(shownIndex(*decks[0]));
                     for (int card = 0; card < c.cards; ++card) {
                         ticks(c.interval);
                         shown.push_back(shownIndex(*decks[0]));
                     }
                 }});
            std::vector<int> expected;
            for (int card = 0; card <= c.cards; ++card) {
                expected.push_back(card % c.cards);
            }
            EXPECT_EQ(shown, expected);
        }
    }
}

// Each simple card with a sample text, as it opens, against its reference picture.
TEST_F(MsgBoxKit, TheSimpleCardsDrawAsTheirReferences)
{
    struct Case {
        std::int32_t type;
        const char* text;
    };
    const Case cases[] = {
        {0, "File design.vp3 not found!"},
        {1, "The memory stick was removed."},
        {2, "Delete the selected combination?"},
        {3, "Switch the key sound on?"},
        {4, "Switch the key sound off?"},
        {7, "Delete Design 12?"},
        {8, "Please wait..."},
        {9, "Remove the embroidery hoop, then touch the screen."},
        {11, "Edit Design 12?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        show(c.type, c.text, PARI::ParameterPtr(),
             {[&] { EXPECT_TRUE(screentest::matchesScreen(picture(), "msgbox-type" + std::to_string(c.type))); }});
    }
}
