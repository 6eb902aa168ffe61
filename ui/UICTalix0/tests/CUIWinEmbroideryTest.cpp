// The embroidery window with its real screen files over a least embroidery sub-application with the
// package's real controller and models: the files load with every name bound, the window's picture
// set and its card values; the frame's three decks follow the setup-overlay model, the tutorial flag
// and the controller's screen number; build, rebuild and close; a null sub-application asserts. The
// tutorial, the colour-layer, design-folder and create-mode deletion cards behave as their screens
// say, and the cards of the frame and the design overview draw as their reference pictures.
#include "ui/UICTalix0/CUIWinEmbroidery.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICTalix0/tests/EbyWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ebywindowtest {

using UICTalix0::CScreenLibrary;

class EmbroideryWindow : public ebywintest::EmbroideryWindowFixture {
protected:
    // The card index the deck of that file and row shows, -1 for none.
    int card(const std::string& file, const std::string& key)
    {
        int shown = -2;
        EXPECT_TRUE(onUi([&] { shown = shownCard(deck(file, key)); }));
        return shown;
    }
    void setModel(UIF::CUIFValueModel* model, float value)
    {
        ASSERT_TRUE(onUi([&] {
            model->setValue(value);
            kit->run();
        }));
    }
    UIF::CUIFValueModel* tutorialModel() const { return app->getControl()->getModelTutorialIsActive(); }
    // A design of the layers in the combination, taken up by the controller's design editing.
    void addDesign(const std::vector<ebytest::Layer>& layers)
    {
        ASSERT_TRUE(onUi([&] {
            ebytest::addDesign(*app->getCombinedDesign(), layers);
            app->getControl()->editDesign();
        }));
        ASSERT_TRUE(settleWithKit());
    }
};

// Notes the screen number each time the controller's value model tells its observers.
class EbyWinScreenNumbers : public UIF::CUIFModelCB {
public:
    explicit EbyWinScreenNumbers(UICEby::CUICEbyControl* control) : m_control(control)
    {
        m_control->getValueModel()->addObserver(this);
    }
    ~EbyWinScreenNumbers() override { m_control->getValueModel()->removeObserver(this); }
    EbyWinScreenNumbers(const EbyWinScreenNumbers&) = delete;
    EbyWinScreenNumbers& operator=(const EbyWinScreenNumbers&) = delete;
    void modelChanged() override { heard.push_back(static_cast<int>(m_control->getValueModel()->getValue())); }

    std::vector<int> heard;

private:
    UICEby::CUICEbyControl* m_control;
};

// The window's 151 picture names, in the order of its providers. The transformation panel's back tab
// shows the back arrow (BACK) where the info picture I_BIG stood: an "i" on a tab that goes back read
// as the way to information.
constexpr const char* kEbyWinPictures[] = {
    // clang-format off
    "SWGBACKGROUND", "SCROLLUPENABLED", "SCROLLUPDISABLED", "SCROLLDOWNENABLED", "SCROLLDOWNDISABLED",
    "BUTTON_CANCEL", "BUTTONEBYBIGNORMAL", "BUTTONEBYBIGSEL", "BUTTONEBYFOLDER", "BUTTONFOLDERUP",
    "BUTTONDEVICENORMAL", "MACHINE", "BUTTONDEVICESEL", "MEMORYSTICK", "OFF", "BUTTONNORMAL", "DELETE",
    "SELECTIONBYNUMBER", "WATCH_SMALL", "EBY_COLOR", "LOWER_THREAD", "MONOCHROMEDESIGN", "BUTTONSEL",
    "EBY_MOVE_HOOP_FAST1", "EBY_MOVE_HOOP_FAST2", "THREADTENSIONICON", "MIDDLEHOOP_BIG", "HOURGLASS_SMALL",
    "DIALOG", "HEADBUTTONS", "FINGERPOINTER", "SSU_START1", "CHECKHOOP", "SW_KNOB_SL_KNOB",
    "MOVEHOOPTODESIGNCENTER", "AS6-H2", "AS6-H4", "AS6-H8", "AS6-H10", "BUTTONSKEW", "ESC", "SRC_3C9", "OK",
    "BUTTONALPHABETNORMAL", "BACKSPACE", "BUTTONALPHABETSEL", "FINDBYNUMBERSEL", "BUTTON_OK",
    "CENTERHOOPHORIZONTAL", "BUTTONEBYBIGSAVE", "STORE", "KVD_FREE_CAPACITY", "BOTTOMBAR", "EXCLAMATION",
    "SCROLLLEFTENABLED", "SCROLLLEFTDISABLED", "SCROLLRIGHTENABLED", "SCROLLRIGHTDISABLED", "EBY_COLOR_BIG",
    "STITCHOFFSET", "UNDODISABLED", "BUTTONRESETVALUE", "EBYTABSTITCH", "EDIT", "EBY_CUT_ON_TRIM_FUNCTION",
    "EBYSTITCH", "BUTTONHOOPNORMAL", "BUTTONHOOPSEL", "SMALLHOOP_INFO", "MIDDLEHOOP_INFO", "LUNETHOOP_INFO",
    "TIBERHOOP_INFO", "CORVOHOOP_INFO", "EBY_BOBBIN", "CUTTING_TOOL_1", "CUTTING_TOOL_2", "CUTTING_TOOL_3",
    "CUTTING_TOOL_4", "QUINDARELPEN", "FOLDER", "SECURITY", "PRESSERFOOT", "CALLOUTSELECTFOOT", "MOVEHOOP",
    "CALLOUTRELOCATEHOOP", "KNOBSTITCHWIDTH", "BUTTON60SEL", "KNOBSTITCHLENGTH", "EBYBASTING", "EBYBASTINGHOOP",
    "EBY_MODULE_TO_BOBBIN_CHANGE_POSITION", "BUTTON60NORMAL", "BUTTON70NORMAL", "BUTTON70SEL", "PLUS", "MINUS",
    "SPLITSTITCH", "STITCHDENSITY", "STITCHSETTINGS", "BUTTONEBYBIGDELETE", "EBY_ENDLESS_EMBROIDERY",
    "EBY_ENDLESS_GAPY", "EBY_ENDLESS_FIT_HOOP", "ON", "AS6-H3", "AS6-H7", "AS6-H9", "AS6-H5", "NEXT_PAGE_ENABLED",
    "ARROW_UP_ENABLED", "ZOOM_IN", "PREVIOUS_PAGE_ENABLED", "ARROW_RIGHT_ENABLED", "THREAD_TENSION_CARD8",
    "THREAD_TENSION_CARD7", "THREAD_TENSION_CARD6", "THREAD_TENSION_CARD5", "THREAD_TENSION_CARD4",
    "THREAD_TENSION_CARD3", "THREAD_TENSION_CARD2", "THREAD_TENSION_CARD1", "THREADTENSIONOFFSET",
    "SLIDER_THREADTENSION", "CALLOUTRIGHT1", "CALLOUTRIGHT1SEL", "SLIDER_INDICATOR_TRANSPARENT", "EBYTABEDIT",
    "BUTTONSKEWSEL", "BUTTONSKEWALERTED", "EBYFUNCTIONFRAME", "MIRRORLEFT-RIGHT", "MIRRORUP-DOWN", "MOVE", "SCALE",
    "ROTATE", "BACK", "ZOOM_OUT", "DESIGNINFO", "WIDTH", "HEIGHT", "ZOOM_IN_AND_PAN",
    "EBY_MOVE_HOOP_WHILE_EDITING", "PARK_MODULE", "SMILE", "EBYTABCOLOR", "EBYTABFOLDER", "BUTTONFOLDERLOADEBYNEW",
    "BUTTONFOLDERSAVE", "BUTTONFOLDERDELETE", "PREVIOUS_PAGE_DISABLED", "NEXT_PAGE_DISABLED",
    // clang-format on
};

TEST_F(EmbroideryWindow, ScreenFilesLoadWithEveryNameBoundThePictureSetAndTheThirtyCardValues)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* screens = nullptr;
    std::size_t tableSize = 0;
    ASSERT_TRUE(onUi([&] {
        tableSize = window->screenNames().size();
        screens = loaded();
    }));
    ASSERT_NE(screens, nullptr) << capture.text();
    EXPECT_EQ(screens->form(), UICTalix0::ScreenForm::inplace);
    EXPECT_FALSE(screens->picturesShared()) << "a provider per use";
    EXPECT_TRUE(screenaudit::audited("CUIWinEmbroidery", *screens));

    // The header names the 151 pictures, white-transparent but the background and the knobs.
    const UICTalix0::CScreenLayout& top = *screens->parts().front().layout;
    std::vector<std::string> declared;
    for (const UICTalix0::CScreenPicture& picture : top.pictures()) {
        declared.push_back(picture.name);
        // The knobs are drawn on red, their transparent colour.
        const bool knob = picture.name == "KNOBSTITCHWIDTH" || picture.name == "KNOBSTITCHLENGTH";
        EXPECT_EQ(picture.transparency, picture.name == "SWGBACKGROUND" ? UICTalix0::ScreenTransparency::opaque
                                        : knob                          ? UICTalix0::ScreenTransparency::colour
                                                                        : UICTalix0::ScreenTransparency::white)
            << picture.name;
    }
    const std::vector<std::string> expected(std::begin(kEbyWinPictures), std::end(kEbyWinPictures));
    ASSERT_EQ(expected.size(), 151U);
    EXPECT_EQ(declared, expected);
    // Every picture a look names is declared and drawn into the graphics archive.
    const screentest::ScreenResources resources = screentest::screenResources(*screens);
    const std::set<std::string> declaredSet(declared.begin(), declared.end());
    const std::set<std::string> archive = screentest::factoryPictures();
    for (const std::string& name : resources.pictures) {
        EXPECT_EQ(declaredSet.count(name), 1U) << name << " is not the window's";
    }
    for (const std::string& name : declared) {
        std::string member = name;
        for (char& c : member) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_TRUE(archive.count(member + ".png") + archive.count(member + ".gif") == 1U) << name;
    }
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(resources.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    // Every help page a button names is in the language archive.
    const std::set<std::string> pages = screentest::factoryArchive("ui_language_english.zip");
    for (const std::string& page : resources.helpPages) {
        EXPECT_EQ(pages.count(page + ".htm"), 1U) << page;
    }

    // The widgets of the frame and of the cards built here, as many as their tables have rows.
    struct Count {
        const char* file;
        int widgets;
    };
    const Count counts[] = {{"CUIWinEmbroidery", 7}, {"card13layerfinished", 1},        {"card30colourlayers", 24},
                            {"card31folder", 9},     {"card04deletewhilecreating", 20}, {"tutorial", 10}};
    for (const Count& c : counts) {
        int widgets = 0;
        for (const CScreenLibrary::CNode& node : screens->nodes()) {
            const std::string& name = screens->parts()[static_cast<std::size_t>(node.part)].layout->file();
            const std::string suffix = "/" + std::string(c.file) + ".scr";
            const bool inFile =
                name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            widgets += inFile ? 1 : 0;
        }
        EXPECT_EQ(widgets, c.widgets) << c.file;
    }

    // The main deck's thirty cards carry the card values of the controller's screens, in order.
    build();
    std::vector<int> values;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFCardDeck* main = deck("CUIWinEmbroidery", "0.1.1.1.1.1");
        ASSERT_NE(main, nullptr);
        for (std::size_t i = 0; i < main->cardCount(); ++i) {
            values.push_back(static_cast<int>(main->cardWidget(i)->getCardValue()));
        }
    }));
    EXPECT_EQ(values, (std::vector<int>{0,  8, 9,  10, 11, 12, 14, 15, 1,  19, 2, 20, 21, 22, 16,
                                        23, 7, 24, 5,  3,  28, 27, 25, 26, 18, 6, 13, 30, 31, 4}));
    EXPECT_EQ(capture.text().find("Error"), std::string::npos) << capture.text();
}

TEST(EmbroideryWindowDeath, ANullSubApplicationIsAProgrammingError)
{
    EXPECT_DEATH(UICTalix0::CUIWinEmbroidery window(nullptr),
                 "Assertion failed! \\(.*UICTalix0/CUIWinEmbroidery\\.cpp:129\\)");
}

TEST_F(EmbroideryWindow, TheMainDeckShowsTheCardOfTheScreenNumberAndNoneForANumberNoCardCarries)
{
    build();
    struct Case {
        float number;
        int shown; // card value of the shown card, -1 for none
    };
    // 30 and 31 lie beyond the maximum the controller's model reports; 17 and 29 are no card's. (A
    // card without content shows nothing, so the cases use cards that have some.)
    const Case cases[] = {{30, 30}, {-1, -1}, {31, 31}, {17, -1},    {4, 4},
                          {29, -1}, {13, 13}, {99, -1}, {30.7F, 30}, {31, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        setScreen(c.number);
        EXPECT_EQ(shownScreen(), c.shown);
    }
    setScreen(4);
    EXPECT_TRUE(visible("card04deletewhilecreating", "0"));
    EXPECT_FALSE(visible("card30colourlayers", "0"));
    // The layer-finished card shows only its text.
    setScreen(13);
    EXPECT_TRUE(visible("card13layerfinished", "0"));
}

TEST_F(EmbroideryWindow, SettingTheSameScreenNumberTellsNobody)
{
    build();
    setScreen(30);
    std::vector<int> heard;
    ASSERT_TRUE(onUi([&] {
        EbyWinScreenNumbers numbers(app->getControl());
        app->getControl()->setValue(30.0F);
        app->getControl()->setValue(30.4F);
        app->getControl()->setValue(31.0F);
        heard = numbers.heard;
    }));
    EXPECT_EQ(heard, (std::vector<int>{31}));
}

TEST_F(EmbroideryWindow, ASecondBuildOnlyRedrawsAndACloseLetsTheNextBuildMakeAFreshTree)
{
    build();
    UIF::CUIFWidget* first = nullptr;
    ASSERT_TRUE(onUi([&] {
        first = window->getRoot();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Parent(), GkThing::GetPresentationManager());
        window->build(GkThing::GetPresentationManager());
        EXPECT_EQ(window->getRoot(), first) << "nothing rebuilt";
        EXPECT_EQ(GkThing::GetMessageQueue()->PendingCount(), 1) << "only a redraw asked for";
        kit->run();
        int roots = 0;
        for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            roots += child == first ? 1 : 0;
        }
        EXPECT_EQ(roots, 1);
    }));
    // Close destroys the tree at once and asks for a redraw; a second close does nothing.
    ASSERT_TRUE(onUi([&] {
        window->close();
        EXPECT_EQ(window->getRoot(), nullptr);
        EXPECT_EQ(GkThing::GetPresentationManager()->FirstChild(), nullptr);
        EXPECT_EQ(GkThing::GetMessageQueue()->PendingCount(), 1);
        window->close();
        EXPECT_EQ(GkThing::GetMessageQueue()->PendingCount(), 1);
        kit->run();
    }));
    build();
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(window->getRoot(), nullptr);
        EXPECT_EQ(window->getRoot()->Parent(), GkThing::GetPresentationManager());
    }));
    setScreen(31);
    EXPECT_EQ(shownScreen(), 31) << "the new tree follows the controller";
}

TEST_F(EmbroideryWindow, SetupOverTheEmbroideryShowsTheWaitCardAndLeavingItTheCurrentScreen)
{
    build();
    setScreen(30);
    UIF::CUIFValueModel* setup = app->getSetupOpenModel();
    setModel(setup, 1.0F);
    EXPECT_EQ(card("CUIWinEmbroidery", "0.1"), 1);
    EXPECT_TRUE(visible("CUIWinEmbroidery", "0.1.2"));
    EXPECT_FALSE(visible("card30colourlayers", "0"));
    // The controller goes on meanwhile; its card shows once Setup is left.
    setScreen(31);
    EXPECT_FALSE(visible("card31folder", "0"));
    setModel(setup, 0.0F);
    EXPECT_EQ(card("CUIWinEmbroidery", "0.1"), 0);
    EXPECT_TRUE(visible("card31folder", "0"));
}

TEST_F(EmbroideryWindow, TheTutorialCoversEveryCardShowsItsPageAfterOneTickOwnsTheKnobsAndClosesByItsButton)
{
    std::vector<std::string> log;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(log); }));
    const auto runs = [&] {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(log); }));
        return taken;
    };
    build();
    setScreen(30);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        setModel(tutorialModel(), 1.0F);
        EXPECT_EQ(card("CUIWinEmbroidery", "0.1.1.1"), 1);
        EXPECT_FALSE(visible("card30colourlayers", "0"));
        // The wait picture for one tick, the knobs untouched; then the page, which owns them.
        EXPECT_EQ(card("tutorial", "0.1"), 0);
        EXPECT_TRUE(runs().empty());
        ticks(1);
        EXPECT_EQ(card("tutorial", "0.1"), 1);
        EXPECT_EQ(runs(), (std::vector<std::string>{"push 1 value 0 20", "push 2 value 0 40"}));
        ticks(3);
        EXPECT_EQ(card("tutorial", "0.1"), 1) << "it stays on the page";
        // Without a page history the widget framework hides both history buttons; a followed link
        // gives the back button, which goes back and gives the forward button.
        if (opening == 0) {
            ASSERT_TRUE(onUi([&] {
                EXPECT_FALSE(widget("tutorial", "0.1.2.4")->isVisible());
                EXPECT_FALSE(widget("tutorial", "0.1.2.5")->isVisible());
            }));
            ASSERT_TRUE(onUi([&] {
                dynamic_cast<UIF::CUIFHTMLPanel*>(widget("tutorial", "0.1.2.1.1"))->loadPage("ts43b.htm", true);
                kit->run();
                EXPECT_TRUE(widget("tutorial", "0.1.2.4")->isEnabled());
                EXPECT_FALSE(widget("tutorial", "0.1.2.5")->isEnabled());
            }));
            touch(453, 105);
            ticks(1);
            ASSERT_TRUE(onUi([&] {
                EXPECT_EQ(dynamic_cast<UIF::CUIFHTMLPanel*>(widget("tutorial", "0.1.2.1.1"))->getCurrentPage(),
                          "ts43.htm");
                EXPECT_FALSE(widget("tutorial", "0.1.2.4")->isEnabled());
                EXPECT_TRUE(widget("tutorial", "0.1.2.5")->isEnabled());
            }));
        }
        // The close button clears the flag: the embroidery card is back, the knobs given back.
        touch(453, 242);
        EXPECT_EQ(tutorialModel()->getValue(), 0.0F);
        EXPECT_EQ(card("CUIWinEmbroidery", "0.1.1.1"), 0);
        EXPECT_TRUE(visible("card30colourlayers", "0"));
        EXPECT_EQ(runs(), (std::vector<std::string>{"pop 1", "pop 2"}));
    }
    // The tutorial key toggles: pressed again while the page is shown, it ends the tutorial.
    setModel(tutorialModel(), 1.0F);
    setModel(tutorialModel(), 1.0F);
    EXPECT_EQ(card("CUIWinEmbroidery", "0.1.1.1"), 0);
    close();
    ASSERT_TRUE(onUi([&] { mainApp.reset(); }));
}

TEST_F(EmbroideryWindow, TheColourTabStepsThroughTheStopLayersPicturesTheirKindAndLeadsToTheOtherTabs)
{
    // Seven stop layers: thread, thread, paint, stone (a kind without a picture), thread ...
    std::vector<ebytest::Layer> layers;
    const char* const descriptions[] = {"", "", "<paint>", "<stone>", "", "", ""};
    for (const char* description : descriptions) {
        ebytest::Layer layer(ebytest::line(0.0F, static_cast<float>(layers.size()) * 20.0F, 20.0F, 0.0F, 5));
        layer.description = description;
        layers.push_back(layer);
    }
    addDesign(layers);
    build();
    setScreen(30);
    auto* selector = app->getCombinedDesign()->getModelStopLayerSelector();
    auto* mode = app->getCombinedDesign()->getModelStopLayerMode();
    EXPECT_EQ(mode->getValue(), 1.0F) << "showing the card sets the stop-layer mode";
    setModel(selector, 0.0F);
    const auto enabled = [&](const char* key) {
        bool on = false;
        EXPECT_TRUE(onUi([&] { on = widget("card30colourlayers", key)->isEnabled(); }));
        return on;
    };
    EXPECT_FALSE(enabled("0.10")) << "no previous stop layer at the first";
    EXPECT_TRUE(enabled("0.11"));
    EXPECT_EQ(card("card30colourlayers", "0.12"), 0) << "thread colour";

    struct Step {
        std::int16_t x; // the left or the right arrow
        float layer;    // the current stop layer after the touch
        int kindCard;   // the kind deck's card, -1 for none
    };
    const Step steps[] = {{138, 1, 0}, {138, 2, 5}, {138, 3, -1}, {32, 2, 5}, {138, 3, -1},
                          {138, 4, 0}, {138, 5, 0}, {138, 6, 0},  {138, 6, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.layer);
        touch(step.x, 242);
        EXPECT_EQ(selector->getValue(), step.layer);
        EXPECT_EQ(card("card30colourlayers", "0.12"), step.kindCard);
    }
    EXPECT_FALSE(enabled("0.11")) << "no next stop layer at the last; no wrap-around";
    EXPECT_TRUE(enabled("0.10"));

    // The list shows five stop layers and pages by five.
    setModel(selector, 0.0F);
    int first = -1;
    ASSERT_TRUE(onUi([&] { first = dynamic_cast<UIF::CUIFList*>(widget("card30colourlayers", "0.9"))->firstIndex(); }));
    EXPECT_EQ(first, 0);
    touch(396, 169);
    ticks(1); // a feedback button acts after its pressed look
    ASSERT_TRUE(onUi([&] { first = dynamic_cast<UIF::CUIFList*>(widget("card30colourlayers", "0.9"))->firstIndex(); }));
    EXPECT_EQ(first, 5);
    touch(396, 103);
    ticks(1);
    ASSERT_TRUE(onUi([&] { first = dynamic_cast<UIF::CUIFList*>(widget("card30colourlayers", "0.9"))->firstIndex(); }));
    EXPECT_EQ(first, 0);

    // The colour button shows the thread colours without the controller changing its state; the
    // folder tab shows the folder card, which puts the stop layers back in their normal mode.
    touch(396, 28);
    EXPECT_EQ(app->getControl()->getValue(), 22.0F);
    setScreen(30);
    touch(452, 38);
    EXPECT_EQ(shownScreen(), 31);
    EXPECT_EQ(mode->getValue(), 0.0F);
    // Touching the folder tab on the folder card does nothing: it is a picture.
    touch(452, 38);
    EXPECT_EQ(shownScreen(), 31);
    // Its colour tab leads back.
    touch(452, 169);
    EXPECT_EQ(shownScreen(), 30);
}

TEST_F(EmbroideryWindow, TheFolderCardsButtonsBringTheControllerIntoEditingBeforeTheirOwnRequest)
{
    addDesign({ebytest::Layer(ebytest::line(0.0F, 0.0F, 20.0F, 0.0F, 5))});
    build();
    struct Case {
        std::int16_t y; // new, save, delete
        int last;       // the screen the controller ends on
    };
    const Case cases[] = {{37, 0}, {106, 2}, {176, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ASSERT_TRUE(onUi([&] { app->getControl()->editDesign(); }));
        ASSERT_TRUE(settleWithKit());
        setScreen(31);
        std::vector<int> heard;
        std::unique_ptr<EbyWinScreenNumbers> numbers;
        ASSERT_TRUE(onUi([&] { numbers = std::make_unique<EbyWinScreenNumbers>(app->getControl()); }));
        touch(365, c.y);
        ASSERT_TRUE(onUi([&] {
            heard = numbers->heard;
            numbers.reset();
        }));
        // The edit event first: in design editing it sets the edit tab's number.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), 6);
        EXPECT_EQ(heard.back(), c.last);
        ASSERT_TRUE(onUi([&] { app->getControl()->escape(); }));
        ASSERT_TRUE(settleWithKit());
    }
}

TEST_F(EmbroideryWindow, TheCreateModeDeletionCardPagesItsGridByEightAndItsCancelAsksTheController)
{
    build();
    setScreen(4);
    ASSERT_TRUE(onUi([&] {
        auto* grid = dynamic_cast<UIF::CUIFList*>(widget("card04deletewhilecreating", "0.2"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), 8);
        EXPECT_EQ(grid->getPageStep(), 8);
        EXPECT_EQ(grid->getValueModel(), static_cast<UIF::CUIFValueModel*>(app->getStorageDeviceCatalog()));
        // Selected, the second item shows its entry's text in the small font of the normal state,
        // the others in the larger one.
        const auto font = [&](const char* key, int state) {
            return widget("card04deletewhilecreating", key)->getVisualAspect(state)->text2()->getFont();
        };
        const int normal = UIF::CUIFVisualAspect::kNormal;
        const int selected = UIF::CUIFVisualAspect::kSelected;
        EXPECT_EQ(font("0.2.2", selected), font("0.2.2", normal));
        EXPECT_NE(font("0.2.1", selected), font("0.2.1", normal));
        for (const char* key : {"0.2.3", "0.2.4", "0.2.5", "0.2.6", "0.2.7", "0.2.8"}) {
            EXPECT_EQ(font(key, selected), font("0.2.1", selected)) << key;
        }
    }));
    // Cancel posts the controller's escape whatever screen the number shows: here the controller is
    // choosing by number, which the escape leaves for the selection.
    ASSERT_TRUE(onUi([&] { app->getControl()->selectDesignByNumber(); }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(app->getControl()->getValue(), 1.0F);
    setScreen(4);
    touch(450, 242);
    EXPECT_EQ(app->getControl()->getValue(), 0.0F);
}

TEST_F(EmbroideryWindow, TheCardsOfTheFrameAndTheOverviewDrawAsTheirReferences)
{
    std::vector<ebytest::Layer> layers;
    const char* const descriptions[] = {"", "<paint>", "", "", "", "", ""};
    for (const char* description : descriptions) {
        const float row = static_cast<float>(layers.size());
        ebytest::Layer layer(ebytest::line(-300.0F, 300.0F - row * 100.0F, 100.0F, 0.0F, 7));
        layer.description = description;
        layer.red = static_cast<std::uint8_t>(40 * row);
        layer.blue = static_cast<std::uint8_t>(200 - 25 * row);
        layers.push_back(layer);
    }
    addDesign(layers);
    build();
    struct Shot {
        const char* name;
        float screen;
        float layer; // the current stop layer, -1 to leave it
    };
    const Shot shots[] = {{"colourlayers", 30, 0},
                          {"colourlayers-paint", 30, 1},
                          {"folder", 31, -1},
                          {"deletewhilecreating", 4, -1},
                          {"layerfinished", 13, -1}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        setScreen(shot.screen);
        if (shot.layer >= 0) {
            setModel(app->getCombinedDesign()->getModelStopLayerSelector(), shot.layer);
        }
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinEmbroidery-") + shot.name));
    }
    // The wait card while Setup is over the embroidery; the tutorial once past its hourglass.
    setModel(app->getSetupOpenModel(), 1.0F);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroidery-setupwait"));
    setModel(app->getSetupOpenModel(), 0.0F);
    setModel(tutorialModel(), 1.0F);
    ticks(1);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroidery-tutorial"));
}

TEST_F(EmbroideryWindow, TheColourTabsDrawingHandsATouchToTheDrawersStitchPickAndHasNoClickAction)
{
    addDesign({ebytest::Layer(ebytest::line(-300.0F, 300.0F, 100.0F, 0.0F, 7)),
               ebytest::Layer(ebytest::line(-300.0F, -300.0F, 100.0F, 0.0F, 7))});
    build();
    setScreen(30);
    // The pick looks for the stitch in the plain view: the artistic view ends with the touch.
    ASSERT_TRUE(onUi([&] { app->getCombinedDesign()->setArtisticView(true); }));
    ASSERT_TRUE(settleWithKit());
    touch(85, 26);
    bool artistic = true;
    ASSERT_TRUE(onUi([&] { artistic = app->getCombinedDesign()->isArtisticView(); }));
    EXPECT_FALSE(artistic);
    EXPECT_EQ(shownScreen(), 30) << "no click action";
    // A touch beside the drawing reaches no pick.
    ASSERT_TRUE(onUi([&] { app->getCombinedDesign()->setArtisticView(true); }));
    ASSERT_TRUE(settleWithKit());
    touch(260, 250);
    ASSERT_TRUE(onUi([&] { artistic = app->getCombinedDesign()->isArtisticView(); }));
    EXPECT_TRUE(artistic);
    ASSERT_TRUE(onUi([&] { app->getCombinedDesign()->setArtisticView(false); }));
}

} // namespace ebywindowtest
