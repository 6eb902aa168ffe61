// The simulation window with its real screen file in a headless kit of the window's size on the
// UI thread, over the real sub-application and an emulator stand-in that answers every change of
// the items it serves with the value report the emulator sends: the screen loads with every name
// used and its pictures packed, the user interface keeps the machine-screen panel as the screen
// parent, card 1 sets the embroidery module each time it is shown, the foot control toggles
// between 0 and 0.8, the speed slider keeps its range against the item's, the threadless
// indicator follows its parameter, the fabric panel shows the seam sewn, the module card names
// its hoops in the language chosen, and the window draws as its reference.
#include "ui/UICSimTalix1/CUIWinSimulation.h"

#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSim/CUISimModelContextHelp.h"
#include "ui/UICSim/CUISimulation.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFBarGraph.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace simwindowtest {

using UICSimTalix1::CUIWinSimulation;

// The emulator as far as the window needs it: each change request of a served item is noted as
// "<item>=<value>" and answered with the item's value report. Receives on the UI thread.
class SimEmulatorStandIn : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver {
public:
    explicit SimEmulatorStandIn(std::initializer_list<const char*> items)
    {
        for (const char* item : items) {
            subscribe(item, true);
        }
    }
    void onChangeItemValue(const std::string& itemId, double value) override
    {
        std::ostringstream text;
        text << itemId << "=" << value;
        heard.push_back(text.str());
        PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send(itemId, value);
    }
    std::vector<std::string> heard;
};

// The first widget of the kind in the tree below the thing, depth first.
template <class Widget>
Widget* simWinFirst(GkThing* thing)
{
    for (GkThing* child = thing != nullptr ? thing->FirstChild() : nullptr; child != nullptr;
         child = child->NextSibling()) {
        if (auto* found = dynamic_cast<Widget*>(child)) {
            return found;
        }
        if (Widget* below = simWinFirst<Widget>(child)) {
            return below;
        }
    }
    return nullptr;
}

class SimWindowScreen : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override
    {
        screentest::ScreenWindowFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            // The window's own size, one kit at a time.
            kit.reset();
            kit = std::make_unique<screentest::ScreenKit>(CUIWinSimulation::kWidth, CUIWinSimulation::kHeight);
            simulation = std::make_unique<UICSim::CUISimulation>(nullptr);
            simulation->create();
            emulator = std::make_unique<SimEmulatorStandIn>(
                std::initializer_list<const char*>{"EmbroideryModule", "FootControlSensor", "StartStopUnitSensor"});
            window = std::make_unique<CUIWinSimulation>(simulation.get(), library.get());
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            // The widgets first, while the models' owners are there.
            delete window->getRootPanel();
            kit->run();
            window.reset();
            simulation->terminateThings();
            simulation.reset();
            emulator.reset();
        }));
        screentest::ScreenWindowFixture::TearDown();
    }
    void build()
    {
        ASSERT_TRUE(onUi([this] { window->createUserInterface(); }));
        ASSERT_TRUE(settleWithKit());
    }
    std::vector<std::string> heard()
    {
        std::vector<std::string> result;
        EXPECT_TRUE(onUi([&] { result = emulator->heard; }));
        return result;
    }
    // The pixels of the rectangle in the drawn window.
    std::vector<std::uint32_t> region(int left, int top, int width, int height)
    {
        const gktest::Picture shown = picture();
        std::vector<std::uint32_t> pixels;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                pixels.push_back(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]);
            }
        }
        return pixels;
    }

    std::unique_ptr<UICSim::CUISimulation> simulation;
    std::unique_ptr<SimEmulatorStandIn> emulator;
    std::unique_ptr<CUIWinSimulation> window;
};

// Centres of the controls in the window.
constexpr std::int16_t kCardHelpX = 960;
constexpr std::int16_t kCardHelpY = 505;
constexpr std::int16_t kCardModuleX = 960;
constexpr std::int16_t kCardModuleY = 564;
constexpr std::int16_t kFootControlX = 259;
constexpr std::int16_t kFootControlY = 649;

} // namespace simwindowtest

using namespace simwindowtest;

TEST_F(SimWindowScreen, ScreenFileLoadsWithEveryNameUsedAndItsPicturesPacked)
{
    const UICTalix0::CScreenLibrary::CWindow* loaded = nullptr;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] { loaded = library->load(CUIWinSimulation::kScreenClass, window->screenNames()); }));
    ASSERT_NE(loaded, nullptr) << capture.text();
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
    EXPECT_EQ(loaded->nodes().size(), 56U);
    EXPECT_TRUE(screenaudit::audited(CUIWinSimulation::kScreenClass, *loaded));
    const screentest::ScreenResources resources = screentest::screenResources(*loaded);
    // Every name of the table (-1 stands for the calls that are no names).
    std::set<std::int32_t> names = resources.namesUsed;
    names.erase(-1);
    EXPECT_EQ(names.size(), window->screenNames().size());
    EXPECT_EQ(resources.helpPages.size(), 24U);
    // The context help card shows these pages: none of them may answer "not found".
    const std::set<std::string> help = screentest::factoryArchive("ui_language_english.zip");
    for (const std::string& page : resources.helpPages) {
        EXPECT_EQ(help.count(page + ".htm"), 1U) << page;
    }
    // The 33 pictures of the table: 32 numbered ones less the unused twelfth, and the two marks.
    EXPECT_EQ(resources.pictures.size(), 33U);
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const std::string& picture : resources.pictures) {
        std::string member = picture;
        std::transform(member.begin(), member.end(), member.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(graphics.count(member + ".png") + graphics.count(member + ".gif") == 1U) << picture;
    }
}

// The context help card follows the pointer to every part of the window: the parts that are no
// machine key have pages of their own, and the picture between them has the window's page, so a
// rest on any of them replaces the page of the control before.
TEST_F(SimWindowScreen, EveryPartOfTheWindowHasAHelpPageForTheCard)
{
    build();
    const struct {
        std::int16_t x, y;
        const char* page;
    } cases[] = {
        {kFootControlX, kFootControlY, "simfootcontrol"},
        {144 + 178 + 40, 457 + 52 + 15, "simpresserfoot"}, // "5 mm"
        {144 + 178 + 40, 457 + 17 + 15, "simpresserfoot"}, // "Korriva"
        {144 + 5, 457 + 5, "simpresserfoot"},              // the sensor panel beside its buttons
        {438 + 58, 472 + 120, "simfabric"},
        {89 + 50, 350 + 24, "simspeed"},
        {944 + 27, 27, "simclose"},
        {kCardHelpX, kCardHelpY, "simwindow"},
        {600, 10, "simwindow"},
        {76 + 25, 492 + 12, "w4662"}, // a key keeps its own page
    };
    const std::set<std::string> archive = screentest::factoryArchive("ui_language_english.zip");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::string page;
        ASSERT_TRUE(onUi([&] {
            const char* found = UICSim::CUISimModelContextHelp::findHelpPage(GkPosition(c.x, c.y));
            page = found != nullptr ? found : "";
        }));
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(archive.count(page + ".htm"), 1U);
    }
}

TEST_F(SimWindowScreen, TheMachineScreenPanelBecomesTheScreenParentOnceTheUserInterfaceIsBuilt)
{
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(window->getScreenParent(), GkThing::GetPresentationManager());
        EXPECT_EQ(window->getToolParent(), nullptr);
    }));
    build();
    ASSERT_TRUE(onUi([this] {
        GkThing* parent = window->getScreenParent();
        ASSERT_NE(parent, GkThing::GetPresentationManager());
        const GkRectangle& rect = parent->RealRect();
        EXPECT_EQ(rect.left, 283);
        EXPECT_EQ(rect.top, 45);
        EXPECT_EQ(rect.right - rect.left + 1, 480);
        EXPECT_EQ(rect.bottom - rect.top + 1, 272);
        ASSERT_NE(window->getRootPanel(), nullptr);
        EXPECT_EQ(window->getRootPanel()->Parent(), GkThing::GetPresentationManager());
    }));
}

TEST_F(SimWindowScreen, ShowingTheModuleCardSetsTheEmbroideryModuleEachTime)
{
    build();
    // The module card's button shows while the thread tension (parameter 131) is known.
    PARI::ParameterPtr tension(new PARI::CParameter(131));
    tension->setMinValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
    tension->setMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{9})));
    tension->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{4})));
    announce(PARI::ParameterConstPtr(tension));
    EXPECT_TRUE(heard().empty()) << "card 0, the help, is shown first";
    touch(kCardModuleX, kCardModuleY);
    EXPECT_EQ(heard(), (std::vector<std::string>{"EmbroideryModule=1"}));
    touch(kCardHelpX, kCardHelpY);
    EXPECT_EQ(heard().size(), 1U) << "showing the help card sets nothing";
    touch(kCardModuleX, kCardModuleY);
    EXPECT_EQ(heard(), (std::vector<std::string>{"EmbroideryModule=1", "EmbroideryModule=1"}));
}

TEST_F(SimWindowScreen, TheFootControlTogglesBetweenZeroAndItsMaximum)
{
    build();
    for (int click = 0; click < 3; ++click) {
        touch(kFootControlX, kFootControlY);
    }
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"FootControlSensor=0.8", "FootControlSensor=0", "FootControlSensor=0.8"}));
}

TEST_F(SimWindowScreen, TheSpeedSliderKeepsItsRangeWhenTheItemAnnouncesAnother)
{
    build();
    UIF::CUIFValueModel* slider = nullptr;
    ASSERT_TRUE(onUi([&] {
        auto* bar = simWinFirst<UIF::CUIFBarGraph>(window->getRootPanel());
        ASSERT_NE(bar, nullptr);
        slider = bar->getValueModel();
    }));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(onUi([] {
        PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender().send("StartStopUnitSensor", 0, false,
                                                                          "speed slider", 0.25, 1.0, 0.0, 1.0, "");
    }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(onUi([&] {
        EXPECT_FLOAT_EQ(slider->getMinimum(), 0.0F);
        EXPECT_FLOAT_EQ(slider->getMaximum(), 0.85F);
    }));
}

TEST_F(SimWindowScreen, TheThreadlessIndicatorShowsItsPictureOnlyWhileItsParameterIsOn)
{
    build();
    announce(uicutiltest::tempParameter(440, false));
    const std::vector<std::uint32_t> off = region(86, 670, 52, 50);
    announce(uicutiltest::tempParameter(440, true));
    const std::vector<std::uint32_t> on = region(86, 670, 52, 50);
    EXPECT_NE(on, off);
    announce(uicutiltest::tempParameter(440, false));
    EXPECT_EQ(region(86, 670, 52, 50), off);
}

TEST_F(SimWindowScreen, TheWindowDrawsAsItsReference)
{
    build();
    EXPECT_TRUE(screentest::matchesScreen(picture(), "simulation-window"));
}

// The module card draws as its reference in each language, its hoop buttons naming their hoops
// as the hoop selection does, each name over its size: German first, then English again on the
// same card, so that nothing of the first language stays.
TEST_F(SimWindowScreen, TheModuleCardDrawsAsItsReferenceAndNamesTheHoopsInTheLanguageChosen)
{
    // The hoop buttons with their names and sizes, the lower row wholly inside the window.
    build();
    PARI::ParameterPtr tension(new PARI::CParameter(131));
    tension->setMinValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
    tension->setMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{9})));
    tension->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{4})));
    announce(PARI::ParameterConstPtr(tension));
    touch(kCardModuleX, kCardModuleY);
    ASSERT_TRUE(settleWithKit());
    const UICTalix0::CScreenLibrary::CWindow* loaded = nullptr;
    ASSERT_TRUE(onUi([&] { loaded = library->load(CUIWinSimulation::kScreenClass, window->screenNames()); }));
    ASSERT_NE(loaded, nullptr);
    const struct {
        const char* language;
        const char* reference;
        std::vector<std::string> hoops; // rows 34, 35, 36, 39 and 40: "<name> <size>"
    } cases[] = {
        {"German",
         "simulation-window-module-german",
         {"Klein 72x50", "Mittel 100x130", "Lunet gro\xDF 145x255", "Tiber 150x400", "Corvo 260x400"}},
        {"English",
         "simulation-window-module",
         {"Small 72x50", "Medium 100x130", "Large Lunet 145x255", "Tiber 150x400", "Corvo 260x400"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(onUi([&] { pictures().setLanguage(c.language); }));
        EXPECT_TRUE(screentest::matchesScreen(picture(), c.reference));
        std::vector<std::string> hoops;
        ASSERT_TRUE(onUi([&] {
            for (const char* key : {"34", "35", "36", "39", "40"}) {
                UIF::CUIFWidget* button =
                    screentest::builtWidget(*loaded, window->getRootPanel(), "CUIWinSimulation", key);
                const UIF::CUIFVisualAspect* aspect = button != nullptr ? button->getCurrentVisualAspect() : nullptr;
                std::string shown;
                for (UIF::CUIFTextDescriptor* text : {aspect != nullptr ? aspect->existingText() : nullptr,
                                                      aspect != nullptr ? aspect->existingText2() : nullptr}) {
                    const char* written =
                        text != nullptr && text->getProvider() != nullptr ? text->getProvider()->getText() : nullptr;
                    shown += (shown.empty() ? "" : " ") + std::string(written != nullptr ? written : "-");
                }
                hoops.push_back(shown);
            }
        }));
        EXPECT_EQ(hoops, c.hoops);
    }
}

TEST_F(SimWindowScreen, TheFabricPanelShowsTheStitchesSewn)
{
    build();
    const std::vector<std::uint32_t> empty = region(438, 472, 116, 240);
    // Twenty needle penetrations, the feed dog moving the fabric 3 mm between them: the seam runs
    // out from under the presser-foot sole.
    ASSERT_TRUE(onUi([] {
        PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender sender;
        for (int stitch = 0; stitch < 20; ++stitch) {
            sender.send("NeedleBar", 1.0);
            sender.send("FeedDogZPosition", 0.5);
            sender.send("FeedDogYPosition", 3.0);
            sender.send("FeedDogZPosition", -0.5);
            sender.send("FeedDogYPosition", 0.0);
            sender.send("NeedleBar", 0.2);
        }
    }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_NE(region(438, 472, 116, 240), empty);
}
