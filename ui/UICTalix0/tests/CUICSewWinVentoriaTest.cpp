// The sewing-advice window with its real screen files over an advisor read from a catalogue of
// the test: the screens load with every name bound and their pictures and help pages packed; the
// fabric and technique pages show as many buttons as the advisor holds (at most twelve and nine),
// none selected at first; touching a fabric or a technique turns the page deck through the
// advisor; the back button (repeating while held) returns to the fabric page and keeps the
// choice; the pages draw as their references.
#include "ui/UICTalix0/CUICSewWinVentoria.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "platform/MachineRoot.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICSew/CUICSewVentoriaModels.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ventoriawindowtest {

using UICTalix0::CUICSewWinVentoria;

// One technique; parameters as (id, value as the catalogue writes it).
std::string ventoriaTechnic(const std::string& label, const std::vector<std::pair<int, std::string>>& parameters)
{
    std::string text = "<Element v=\"CTechnic\">\n<Label>\"" + label +
                       "\"</Label>\n<Image>\"\"</Image>\n<Help>\"help_t.htm\"</Help>\n<Parameters v=\"ParameterSet\">\n"
                       "<Content>\n";
    for (const auto& [id, value] : parameters) {
        text +=
            "<Element v=\"Parameter\">\n<ID>" + std::to_string(id) + " </ID>\n<Def>" + value + "</Def>\n</Element>\n";
    }
    return text + "</Content>\n</Parameters>\n</Element>\n";
}

std::string ventoriaTechnics(int count)
{
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += "<Element v=\"CTechnic\">\n<Label>\"Technique " + std::to_string(index + 1) +
                "\"</Label>\n<Image>\"\"</Image>\n<Help>\"help_t.htm\"</Help>\n<Parameters v=\"ParameterSet\">\n"
                "<Content>\n<Element v=\"Parameter\">\n<ID>530 </ID>\n<Def>\"Polyester 100\"</Def>\n</Element>\n"
                "</Content>\n</Parameters>\n</Element>\n";
    }
    return text;
}

// One fabric "Denim" with the given techniques, after a fabric "Silk" without.
std::string ventoriaAdviceCatalogue(const std::string& technics)
{
    return "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n<Element v=\"Fabric\">\n<Label>\"Silk\"</Label>\n"
           "<Image>\"\"</Image>\n<Help>\"help_f.htm\"</Help>\n<Technics>\n</Technics>\n</Element>\n"
           "<Element v=\"Fabric\">\n<Label>\"Denim\"</Label>\n<Image>\"\"</Image>\n<Help>\"help_f.htm\"</Help>\n"
           "<Technics>\n" +
           technics + "</Technics>\n</Element>\n</Fabrics>\n</SewVentoria>\n</root>\n";
}

// The widget of the shown tree below the thing whose top-left corner is at the screen point.
UIF::CUIFWidget* ventoriaWidgetAt(GkThing* thing, std::int16_t x, std::int16_t y, bool container = false)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(child);
        if (widget != nullptr && child->RealRect().left == x && child->RealRect().top == y &&
            (container || child->FirstChild() == nullptr)) {
            return widget;
        }
        if (UIF::CUIFWidget* found = ventoriaWidgetAt(child, x, y, container)) {
            return found;
        }
    }
    return nullptr;
}

// A catalogue of `fabrics` fabrics labelled "Fabric 1" and on; fabric k (from 0) has
// techniques[k] techniques (0 past the list).
std::string ventoriaCatalogue(int fabrics, const std::vector<int>& techniques = {})
{
    std::string text = "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n";
    for (int index = 0; index < fabrics; ++index) {
        const int count =
            static_cast<std::size_t>(index) < techniques.size() ? techniques[static_cast<std::size_t>(index)] : 0;
        text += "<Element v=\"Fabric\">\n<Label>\"Fabric " + std::to_string(index + 1) +
                "\"</Label>\n<Image>\"\"</Image>\n<Help>\"help_f.htm\"</Help>\n<Technics>\n" + ventoriaTechnics(count) +
                "</Technics>\n</Element>\n";
    }
    return text + "</Fabrics>\n</SewVentoria>\n</root>\n";
}

// The shown list of the tree below the thing (the deck shows one page, which holds one list).
UIF::CUIFList* ventoriaShownList(GkThing* thing)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* list = dynamic_cast<UIF::CUIFList*>(child)) {
            return list;
        }
        if (UIF::CUIFList* found = ventoriaShownList(child)) {
            return found;
        }
    }
    return nullptr;
}

// Per item button of the list: -1 when it shows nothing (no presentation model or an invisible
// one), else its visual state.
std::vector<int> ventoriaItemStates(UIF::CUIFList* list)
{
    std::vector<int> states;
    for (GkThing* child = list->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* item = dynamic_cast<UIF::CUIFWidget*>(child)) {
            UIF::CUIFPresentationModel* model = item->getPresentationModel();
            states.push_back(model == nullptr || !model->isVisible() ? -1 : item->getVisualState());
        }
    }
    // Children are linked at the head: the first added comes last.
    return std::vector<int>(states.rbegin(), states.rend());
}

// The help text panel of the shown help-topic page: the HTML panel whose every ancestor is shown.
UIF::CUIFHTMLPanel* ventoriaShownHelpText(GkThing* thing)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (!child->HasStatus(GkThing::kVisible)) {
            continue;
        }
        if (auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(child)) {
            return panel;
        }
        if (UIF::CUIFHTMLPanel* found = ventoriaShownHelpText(child)) {
            return found;
        }
    }
    return nullptr;
}

std::string ventoriaFactoryCatalogue()
{
    std::ifstream factory(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "SewVentoria1.xml",
                          std::ios::binary);
    EXPECT_TRUE(factory.good());
    return std::string(std::istreambuf_iterator<char>(factory), std::istreambuf_iterator<char>());
}

// The topic buttons of the results panel: their top-left corner, the inner card they open, the
// help parameter of that page and the name of the page's reference.
struct VentoriaTopic {
    const char* name;
    std::int16_t x;
    std::int16_t y;
    float card;
    std::uint16_t parameter;
};
constexpr VentoriaTopic kVentoriaTopics[] = {
    {"needle", 124, 8, 1.0F, 539},   {"thread", 124, 66, 2.0F, 540}, {"foot", 124, 124, 3.0F, 541},
    {"pressure", 315, 8, 4.0F, 543}, {"yarn", 315, 66, 5.0F, 544},   {"fleece", 315, 124, 6.0F, 545},
};

// The loadable providers that the visual aspects of the tree below the thing hold, each once.
void ventoriaProviders(GkThing* thing, std::set<UIF::CUIFLoadableBitmapProvider*>& providers)
{
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) {
        for (int state = UIF::CUIFVisualAspect::kNormal; state <= UIF::CUIFVisualAspect::kActiveDisabled; ++state) {
            const UIF::CUIFVisualAspect* aspect = widget->findVisualAspect(state);
            if (aspect == nullptr) {
                continue;
            }
            for (UIF::CUIFBitmapDescriptor* slot : {aspect->existingBitmap(), aspect->existingBitmap2()}) {
                if (slot == nullptr) {
                    continue;
                }
                if (auto* loadable = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(slot->getProvider())) {
                    providers.insert(loadable);
                }
            }
        }
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        ventoriaProviders(child, providers);
    }
    // A deck holds its hidden cards outside the tree.
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(thing)) {
        for (std::size_t index = 0; index < deck->cardCount(); ++index) {
            if (UIF::CUIFWidget* card = deck->cardWidget(index)) {
                ventoriaProviders(card, providers);
            }
        }
    }
}

// Per picture name, how many of the providers are in the global list of providers that have
// decoded a picture (a provider enters it at its first decoding and leaves it when destroyed).
std::map<std::string, int> ventoriaListed(const std::set<UIF::CUIFLoadableBitmapProvider*>& ours)
{
    std::map<std::string, int> listed;
    for (UIF::CUIFLoadableBitmapProvider* p = UIF::CUIFLoadableBitmapProvider::getFirst(); p != nullptr;
         p = p->getNext()) {
        if (ours.count(p) != 0) {
            ++listed[p->getName()];
        }
    }
    return listed;
}

int ventoriaListLength()
{
    int length = 0;
    for (UIF::CUIFLoadableBitmapProvider* p = UIF::CUIFLoadableBitmapProvider::getFirst(); p != nullptr;
         p = p->getNext()) {
        ++length;
    }
    return length;
}

class VentoriaWindow : public screentest::ScreenWindowFixture {
protected:
    void TearDown() override
    {
        shut();
        screentest::ScreenWindowFixture::TearDown();
    }
    // The tree, the window and the advisor gone.
    void shut()
    {
        EXPECT_TRUE(onUi([this] {
            if (root != nullptr) {
                GkThing::GetPresentationManager()->Remove(root, false);
                delete root;
                root = nullptr;
            }
            window.reset();
            if (advice != nullptr) {
                advice->terminate();
                advice = nullptr;
            }
            delete controller;
            controller = nullptr;
            kit->run();
        }));
        EXPECT_TRUE(settleWithKit());
    }
    // The advisor over the catalogue, and the window's tree built and shown on the screen.
    void open(const std::string& catalogue)
    {
        shut();
        // The catalogue in the machine root of the fixture's resources.
        std::ofstream(std::filesystem::path(platform::machineRoot()) / "V" / "SewVentoria1.xml", std::ios::binary)
            << catalogue;
        ASSERT_TRUE(onUi([&] {
            controller = new UICSew::CUICSewControl(ui);
            advice = new UICSew::CUICSewVentoria(controller);
            ASSERT_TRUE(advice->create());
            window = std::make_unique<CUICSewWinVentoria>(advice, library.get());
            root = window->createWindow();
            GkThing::GetPresentationManager()->Add(root, 1);
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    std::vector<int> shownItems()
    {
        std::vector<int> states;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFList* list = ventoriaShownList(root);
            ASSERT_NE(list, nullptr);
            states = ventoriaItemStates(list);
        }));
        return states;
    }
    float page()
    {
        float value = -2.0F;
        EXPECT_TRUE(onUi([&] { value = advice->getStateModel()->getValue(); }));
        return value;
    }
    float fabric()
    {
        float value = -2.0F;
        EXPECT_TRUE(onUi([&] { value = advice->getFabricListModel()->getValue(); }));
        return value;
    }
    float technic()
    {
        float value = -2.0F;
        EXPECT_TRUE(onUi([&] { value = advice->getTechnicListModel()->getValue(); }));
        return value;
    }

    UICSew::CUICSewControl* controller = nullptr;
    UICSew::CUICSewVentoria* advice = nullptr;
    std::unique_ptr<CUICSewWinVentoria> window;
    UIF::CUIFWidget* root = nullptr;
};

// Item states as the pages show them: `shown` buttons in state 0, the rest not drawn.
std::vector<int> ventoriaItems(int items, int shown, int selected = -1)
{
    std::vector<int> states(static_cast<std::size_t>(items), -1);
    for (int index = 0; index < shown && index < items; ++index) {
        states[static_cast<std::size_t>(index)] = index == selected ? 2 : 0;
    }
    return states;
}

TEST_F(VentoriaWindow, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        CUICSewWinVentoria probe(reinterpret_cast<UICSew::CUICSewVentoria*>(this), library.get());
        const UICTalix0::CScreenNames names = probe.screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(*library, CUICSewWinVentoria::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded);
    // Background, page deck; the fabric page (panel, list, twelve items, close, symbol); the
    // technique page (panel, close, symbol, list, nine items, back); the advice page (panel,
    // deck, results panel and its nineteen widgets, six help-topic pages of five).
    EXPECT_EQ(facts.nodes, 2U + 16U + 14U + 22U + 30U);
    // clang-format off
    const std::set<std::string> pictures = {
        "SWGBACKGROUND", "BUTTON_CANCEL", "VENTORIA",          "PREVIOUS_PAGE_ENABLED", "PREVIOUS_PAGE_DISABLED",
        "BUTTON_OK",     "NEEDLEUP_SMALL", "PRESSERFOOT",      "BUTTONNORMAL",          "STANDARDNEEDLE",
        "EBY_BOBBIN",    "PRESSERFOOTPRESSURE", "BUTTONSEL",   "BEILAUFGARN",           "EINLAGE",
        "FEEDDOGDOWN",   "STITCHCATEGORY_PRACTICAL", "SW_KNOB_SL_KNOB"};
    // clang-format on
    EXPECT_EQ(facts.pictures, pictures);
    const std::set<std::string> pages = {"w0266", "w0315", "w4724", "w4850", "w4851", "w4852",
                                         "w4853", "w4854", "w4855", "w4936", "w4939"};
    EXPECT_EQ(facts.helpPages, pages);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    popupscreentest::expectPacked(pictures, pages);
}

TEST_F(VentoriaWindow, TheFabricPageShowsOneButtonPerFabricUpToTwelveNoneSelectedAtFirst)
{
    const struct {
        int fabrics;
        int shown;
        const char* reference;
    } cases[] = {
        {0, 0, nullptr},
        {5, 5, "CUICSewWinVentoria-fabrics5"},
        {12, 12, "CUICSewWinVentoria-fabrics12"},
        {14, 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fabrics);
        open(ventoriaCatalogue(c.fabrics));
        EXPECT_EQ(shownItems(), ventoriaItems(12, c.shown));
        EXPECT_EQ(page(), 0.0F);
        EXPECT_EQ(fabric(), -1.0F);
        if (c.reference != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(picture(), c.reference));
        }
        // The place of the twelfth button: a fabric only when there are twelve or more.
        touch(5 + 312 + 50, 5 + 178 + 40);
        EXPECT_EQ(fabric(), c.fabrics >= 12 ? 11.0F : -1.0F);
        EXPECT_EQ(page(), c.fabrics >= 12 ? 1.0F : 0.0F);
    }
}

// The factory advice's fabrics, on the open window, change their language with the machine's at
// once: their buttons' pictures and labels read German after the change, English after the change
// back, without the window built again.
TEST_F(VentoriaWindow, TheFactoryFabricsShowInTheLanguageChosenWhileTheWindowIsOpen)
{
    std::ifstream in(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "SewVentoria1.xml", std::ios::binary);
    open(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    const char* const languages[] = {"German", "English"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(onUi([&] { pictures().setLanguage(language); }));
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUICSewWinVentoria-factory-fabrics-") +
                                                             (language[0] == 'G' ? "german" : "english")));
    }
}

TEST_F(VentoriaWindow, ChoosingAFabricShowsItsTechniquesUpToNineAndATechniqueTurnsToTheAdvice)
{
    const struct {
        int techniques;
        int shown;
        const char* reference;
    } cases[] = {{0, 0, nullptr}, {4, 4, "CUICSewWinVentoria-techniques"}, {9, 9, nullptr}, {10, 9, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.techniques);
        open(ventoriaCatalogue(5, {1, 1, 1, c.techniques}));
        // Fabric 3: second row... first row, fourth column.
        touch(5 + 312 + 50, 5 + 40);
        EXPECT_EQ(fabric(), 3.0F);
        EXPECT_EQ(technic(), -1.0F);
        EXPECT_EQ(page(), 1.0F);
        EXPECT_EQ(shownItems(), ventoriaItems(9, c.shown));
        if (c.reference != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(picture(), c.reference));
        }
        // The place of technique 2, then that of the ninth.
        touch(10 + 158 + 37, 17 + 37);
        EXPECT_EQ(technic(), c.techniques > 2 ? 2.0F : -1.0F);
        EXPECT_EQ(page(), c.techniques > 2 ? 2.0F : 1.0F);
    }
}

TEST_F(VentoriaWindow, TheBackButtonReturnsToTheFabricsKeepsTheChoiceAndHoldingItChangesNothingMore)
{
    open(ventoriaCatalogue(5, {0, 0, 3}));
    touch(5 + 208 + 50, 5 + 40);
    ASSERT_EQ(page(), 1.0F);
    // Held for two seconds: it repeats, each repeat selecting the fabric page again.
    ASSERT_TRUE(onUi([&] { kit->press(35, 240); }));
    ticks(40);
    EXPECT_EQ(page(), 0.0F);
    ASSERT_TRUE(onUi([&] { kit->release(35, 240); }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(page(), 0.0F);
    EXPECT_EQ(fabric(), 2.0F);
    EXPECT_EQ(technic(), -1.0F);
    // The chosen fabric is drawn selected, the others normal.
    EXPECT_EQ(shownItems(), ventoriaItems(12, 5, 2));
}

TEST_F(VentoriaWindow, TheResultsPanelShowsTheRecommendationsAndHidesWhatIsMissing)
{
    // Technique 0 recommends everything shown here, the presser foot with a picture of its own;
    // technique 1 a presser foot without picture and no needle; technique 2 nothing.
    open(ventoriaAdviceCatalogue(ventoriaTechnic("Hem", {{538, "\"80/12\""},
                                                         {531, "\"42\""},
                                                         {530, "\"Polyester 100\""},
                                                         {542, "4 "},
                                                         {528, "1 "},
                                                         {529, "0 "},
                                                         {55, "0 "},
                                                         {43, "7 "}}) +
                                 ventoriaTechnic("Seam", {{531, "\"9Z\""}}) + ventoriaTechnic("Quilt", {})));
    const struct {
        int technique;
        bool needle;
        int footState;
        const char* footHelp;
        const char* reference;
    } cases[] = {
        {0, true, 0, "presser_foot_42", "CUICSewWinVentoria-advice"},
        {1, false, 4, "presser_foot_9Z", nullptr},
        {2, false, 4, "", "CUICSewWinVentoria-advice-missing"},
    };
    // Fabric 1, then the technique; the back button of the results panel between the cases.
    touch(5 + 104 + 50, 5 + 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.technique);
        touch(static_cast<std::int16_t>(10 + 79 * c.technique + 37), 17 + 37);
        ASSERT_EQ(page(), 2.0F);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* needle = ventoriaWidgetAt(root, 180, 8);
            UIF::CUIFWidget* foot = ventoriaWidgetAt(root, 180, 122);
            UIF::CUIFWidget* fabricShown = ventoriaWidgetAt(root, 8, 8);
            UIF::CUIFWidget* techniqueShown = ventoriaWidgetAt(root, 8, 95);
            ASSERT_NE(needle, nullptr);
            ASSERT_NE(foot, nullptr);
            ASSERT_NE(fabricShown, nullptr);
            ASSERT_NE(techniqueShown, nullptr);
            EXPECT_EQ(needle->getPresentationModel()->isVisible(), c.needle);
            // Thread, pressure, reinforcement yarn, fleece, feed dog, stitch symbol and number:
            // all of them with the full recommendation, none without.
            for (const auto& [x, y] : std::vector<std::pair<std::int16_t, std::int16_t>>{
                     {180, 66}, {315, 8}, {315, 66}, {315, 124}, {182, 166}, {8, 161}, {57, 162}}) {
                UIF::CUIFWidget* setting = ventoriaWidgetAt(root, x, y);
                ASSERT_NE(setting, nullptr) << x << "," << y;
                EXPECT_EQ(setting->getPresentationModel()->isVisible(), c.needle) << x << "," << y;
            }
            EXPECT_EQ(foot->getVisualState(), c.footState);
            const char* help = foot->getHelpPage();
            EXPECT_EQ(std::string(help != nullptr ? help : ""), c.footHelp);
            // The choices shown, never in the selected look.
            EXPECT_EQ(popupscreentest::modelText(fabricShown), "Denim");
            EXPECT_EQ(popupscreentest::modelText(techniqueShown), c.technique == 0   ? "Hem"
                                                                  : c.technique == 1 ? "Seam"
                                                                                     : "Quilt");
            EXPECT_EQ(fabricShown->getVisualState(), 0);
            EXPECT_EQ(techniqueShown->getVisualState(), 0);
        }));
        if (c.reference != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(picture(), c.reference));
        }
        // Back: exactly the technique page, the choice kept.
        touch(35, 240);
        EXPECT_EQ(page(), 1.0F);
        EXPECT_EQ(fabric(), 1.0F);
        EXPECT_EQ(technic(), static_cast<float>(c.technique));
    }
}

TEST_F(VentoriaWindow, TheDecksSpanTheirCardsAndAPageAboveTwoShowsTheAdvice)
{
    open(ventoriaAdviceCatalogue(ventoriaTechnic("Hem", {{538, "\"80/12\""}})));
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFValueModel* pages = advice->getStateModel();
        EXPECT_EQ(pages->getMinimum(), 0.0F);
        EXPECT_EQ(pages->getMaximum(), 2.0F);
        // Above the last card: the deck shows its last, the advice page with its results panel.
        advice->getStateModel()->setValue(5.0F);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(onUi([&] {
        EXPECT_NE(ventoriaWidgetAt(root, 358, 215), nullptr) << "the apply button of the results panel";
        UIF::CUIFCardDeck* inner = nullptr;
        for (GkThing* thing = ventoriaWidgetAt(root, 358, 215); thing != nullptr; thing = thing->Parent()) {
            if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(thing)) {
                inner = deck;
                break;
            }
        }
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getValueModel()->getMinimum(), 0.0F);
        EXPECT_EQ(inner->getValueModel()->getMaximum(), 6.0F);
        EXPECT_EQ(inner->getValueModel()->getValue(), 0.0F);
    }));
}

TEST_F(VentoriaWindow, TheTopicButtonsOpenTheirHelpPagesAndTheirCloseButtonsReturnToTheResults)
{
    // Each topic names a help page of the factory archive, one with its ".htm" and the others without.
    open(ventoriaAdviceCatalogue(ventoriaTechnic("Hem", {{542, "4 "},
                                                         {528, "1 "},
                                                         {529, "1 "},
                                                         {539, "\"w4851.htm\""},
                                                         {540, "\"w4852\""},
                                                         {541, "\"w4853\""},
                                                         {543, "\"w4854\""},
                                                         {544, "\"w4850\""},
                                                         {545, "\"w4855\""}})));
    touch(5 + 104 + 50, 5 + 40);
    touch(10 + 37, 17 + 37);
    ASSERT_EQ(page(), 2.0F);
    const struct {
        const char* topic;
        std::int16_t x;
        std::int16_t y;
        float card;
        const char* reference;
    } topics[] = {
        {"needle", 124, 8, 1.0F, "needle"},       {"thread", 124, 66, 2.0F, "thread"},
        {"presser foot", 124, 124, 3.0F, "foot"}, {"pressure", 315, 8, 4.0F, "pressure"},
        {"yarn", 315, 66, 5.0F, "yarn"},          {"fleece", 315, 124, 6.0F, "fleece"},
    };
    for (const auto& t : topics) {
        SCOPED_TRACE(t.topic);
        UIF::CUIFCardDeck* inner = nullptr;
        ASSERT_TRUE(onUi([&] {
            for (GkThing* thing = ventoriaWidgetAt(root, 358, 215); thing != nullptr; thing = thing->Parent()) {
                if ((inner = dynamic_cast<UIF::CUIFCardDeck*>(thing)) != nullptr) {
                    break;
                }
            }
        }));
        ASSERT_NE(inner, nullptr);
        touch(static_cast<std::int16_t>(t.x + 25), static_cast<std::int16_t>(t.y + 25));
        float card = -1.0F;
        bool resultsShown = true;
        ASSERT_TRUE(onUi([&] {
            card = inner->getValueModel()->getValue();
            resultsShown = ventoriaWidgetAt(root, 358, 215) != nullptr;
        }));
        EXPECT_EQ(card, t.card);
        EXPECT_FALSE(resultsShown);
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUICSewWinVentoria-help-") + t.reference));
        // The page's close button: back on the results panel, the window still on the advice page.
        touch(424 + 25, 215 + 25);
        ASSERT_TRUE(onUi([&] {
            card = inner->getValueModel()->getValue();
            resultsShown = ventoriaWidgetAt(root, 358, 215) != nullptr;
        }));
        EXPECT_EQ(card, 0.0F);
        EXPECT_TRUE(resultsShown);
        EXPECT_EQ(page(), 2.0F);
    }
}

// The factory advice names a packed help page for each topic of every technique; the six pages of
// the first fabric's first technique draw as their references.
TEST_F(VentoriaWindow, TheFactoryAdviceNamesAPackedHelpPageForEveryTopicAndEachPageDrawsAsItsReference)
{
    open(ventoriaFactoryCatalogue());
    std::set<std::string> names;
    ASSERT_TRUE(onUi([&] {
        for (UICSew::CUICSewVentoria::CFabric* fabric : advice->getFabrics()) {
            for (UICSew::CUICSewVentoria::CFabric::CTechnic* technique : fabric->getTechnics()) {
                for (const VentoriaTopic& topic : kVentoriaTopics) {
                    const PARI::ParameterConstPtr parameter = technique->getParameter(topic.parameter);
                    ASSERT_FALSE(parameter.isNull())
                        << fabric->getLabel() << " " << technique->getLabel() << " " << topic.parameter;
                    names.insert(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getString());
                }
            }
        }
    }));
    EXPECT_GE(names.size(), 6U);
    popupscreentest::expectPacked({}, names);
    // Cotton, then its seam.
    touch(5 + 50, 5 + 40);
    touch(10 + 37, 17 + 37);
    ASSERT_EQ(page(), 2.0F);
    for (const VentoriaTopic& topic : kVentoriaTopics) {
        SCOPED_TRACE(topic.name);
        touch(static_cast<std::int16_t>(topic.x + 25), static_cast<std::int16_t>(topic.y + 25));
        bool text = false;
        ASSERT_TRUE(onUi([&] { text = ventoriaShownHelpText(root) != nullptr; }));
        EXPECT_TRUE(text) << "the page shows its help text";
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUICSewWinVentoria-topic-") + topic.name));
        touch(424 + 25, 215 + 25);
    }
}

// Both knobs scroll a help text higher than the page by half its range a turn and stop at its
// end; a text that fits does not move; every showing starts at the top, binds each knob once and
// its hiding gives each knob back.
TEST_F(VentoriaWindow, TheKnobsScrollALongHelpTextHalfItsRangeATurnAndLeaveAShortOneInPlace)
{
    std::unique_ptr<uitest::KnobMainApp> app;
    ASSERT_TRUE(onUi([&] { app = std::make_unique<uitest::KnobMainApp>(); }));
    open(ventoriaFactoryCatalogue());
    touch(5 + 50, 5 + 40);
    touch(10 + 37, 17 + 37);
    ASSERT_EQ(page(), 2.0F);
    struct Shown {
        float value = -1.0F;
        float maximum = -1.0F;
        int height = -1;
        int offset = 1; // the text's top below the viewport's
    };
    const auto shown = [&] {
        Shown s;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFHTMLPanel* panel = ventoriaShownHelpText(root);
            ASSERT_NE(panel, nullptr);
            UIF::CUIFValueModel* scroll = panel->getScrollModel();
            s.value = scroll->getValue();
            s.maximum = scroll->getMaximum();
            s.height = panel->RealRect().bottom - panel->RealRect().top + 1;
            s.offset = panel->RealRect().top - panel->Parent()->RealRect().top;
        }));
        return s;
    };
    const auto turn = [&](std::uint16_t knob, float turns) {
        ASSERT_TRUE(onUi([&] {
            EXPECT_TRUE(app->knobs.turnAsMachine(knob, turns)) << "knob " << knob << " is bound";
            kit->run();
        }));
    };
    // The needle's page is longer than the page, the reinforcement yarn's fits.
    const VentoriaTopic& needle = kVentoriaTopics[0];
    const VentoriaTopic& yarn = kVentoriaTopics[4];
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        touch(needle.x + 25, needle.y + 25);
        Shown s = shown();
        ASSERT_GT(s.height, 272) << "the needle's page is long";
        EXPECT_FLOAT_EQ(s.maximum, static_cast<float>(s.height - 272));
        EXPECT_EQ(s.value, 0.0F) << "from the top";
        EXPECT_EQ(s.offset, 0);
        turn(1, 1.0F);
        s = shown();
        EXPECT_NEAR(s.value, s.maximum / 2.0F, 1.0F) << "one turn: half the range";
        EXPECT_NEAR(static_cast<float>(s.offset), -s.value, 1.0F);
        turn(1, 1.0F);
        s = shown();
        EXPECT_FLOAT_EQ(s.value, s.maximum) << "two turns: the end in view";
        EXPECT_NEAR(static_cast<float>(s.offset), -s.maximum, 1.0F);
        turn(2, 1.0F);
        EXPECT_FLOAT_EQ(shown().value, s.maximum) << "knob 2 turns no further";
        turn(2, -0.5F);
        EXPECT_NEAR(shown().value, s.maximum * 0.75F, 1.0F) << "knob 2 back a quarter of the range";
        touch(424 + 25, 215 + 25);

        touch(yarn.x + 25, yarn.y + 25);
        s = shown();
        EXPECT_EQ(s.height, 272) << "the yarn's page fits";
        EXPECT_EQ(s.offset, 0);
        turn(1, 1.0F);
        turn(2, 1.0F);
        EXPECT_EQ(shown().offset, 0) << "a text that fits does not move";
        touch(424 + 25, 215 + 25);
        // Each showing bound each knob once, and its hiding gave it back.
        ASSERT_TRUE(onUi([&] {
            EXPECT_TRUE(app->knobs.stack(1).empty());
            EXPECT_TRUE(app->knobs.stack(2).empty());
            EXPECT_EQ(app->knobs.pops(1), 2 * showing);
            EXPECT_EQ(app->knobs.pops(2), 2 * showing);
        }));
    }
    shut();
    ASSERT_TRUE(onUi([&] { app.reset(); }));
}

// Every look application makes a provider of its own (white transparent): 65 for one build, none
// decoded before the first drawing; the fabric page decodes its three pictures once and the
// technique page borrows two of them; the two presser-foot factories make distinct providers; a
// drop of every picture decodes the shown ones again at the next drawing; the providers go with the
// tree.
TEST_F(VentoriaWindow, EachLookMakesItsOwnProviderDecodedOnlyWhenDrawnAndGoneWithTheTree)
{
    shut();
    std::ofstream(std::filesystem::path(platform::machineRoot()) / "V" / "SewVentoria1.xml", std::ios::binary)
        << ventoriaFactoryCatalogue();
    std::set<UIF::CUIFLoadableBitmapProvider*> ours;
    std::map<std::string, int> perName;
    int listBefore = -1;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        listBefore = ventoriaListLength();
        EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::getTotalBytes(), 0U);
        controller = new UICSew::CUICSewControl(ui);
        advice = new UICSew::CUICSewVentoria(controller);
        ASSERT_TRUE(advice->create());
        window = std::make_unique<CUICSewWinVentoria>(advice, library.get());
        root = window->createWindow();
        ventoriaProviders(root, ours);
        for (UIF::CUIFLoadableBitmapProvider* provider : ours) {
            ++perName[provider->getName()];
            EXPECT_TRUE(provider->hasTransparentColor()) << provider->getName();
            EXPECT_EQ(provider->getTransparentColor() & 0xFFFFFFU, 0xFFFFFFU) << provider->getName();
        }
        EXPECT_TRUE(ventoriaListed(ours).empty()) << "nothing decoded while building";
    }));
    EXPECT_EQ(ours.size(), 65U);
    const std::map<std::string, int> expected = {{"BUTTON_CANCEL", 18},
                                                 {"BUTTONNORMAL", 11},
                                                 {"SW_KNOB_SL_KNOB", 6},
                                                 {"PREVIOUS_PAGE_ENABLED", 4},
                                                 {"VENTORIA", 3},
                                                 {"PRESSERFOOT", 3},
                                                 {"PREVIOUS_PAGE_DISABLED", 2},
                                                 {"NEEDLEUP_SMALL", 2},
                                                 {"BUTTON_OK", 2},
                                                 {"STANDARDNEEDLE", 2},
                                                 {"EBY_BOBBIN", 2},
                                                 {"PRESSERFOOTPRESSURE", 2},
                                                 {"BEILAUFGARN", 2},
                                                 {"EINLAGE", 2},
                                                 {"SWGBACKGROUND", 1},
                                                 {"BUTTONSEL", 1},
                                                 {"FEEDDOGDOWN", 1},
                                                 {"STITCHCATEGORY_PRACTICAL", 1}};
    EXPECT_EQ(perName, expected);

    // Shown: the fabric page decodes the background, the close button and the symbol, once each.
    ASSERT_TRUE(onUi([&] {
        GkThing::GetPresentationManager()->Add(root, 1);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
    picture();
    const std::map<std::string, int> fabricPage = {{"BUTTON_CANCEL", 1}, {"SWGBACKGROUND", 1}, {"VENTORIA", 1}};
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(ventoriaListed(ours), fabricPage); }));
    // The technique page's close button and symbol borrow those pictures.
    touch(5 + 50, 5 + 40);
    ASSERT_EQ(page(), 1.0F);
    picture();
    ASSERT_TRUE(onUi([&] {
        const std::map<std::string, int> listed = ventoriaListed(ours);
        EXPECT_EQ(listed.at("BUTTON_CANCEL"), 1);
        EXPECT_EQ(listed.at("VENTORIA"), 1);
        EXPECT_GT(UIF::CUIFLoadableBitmapProvider::getTotalBytes(), 0U);
    }));
    // Every picture dropped (as on a change of the GUI style): the shown page decodes its own again.
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::getTotalBytes(), 0U);
    }));
    picture();
    ASSERT_TRUE(onUi([&] { EXPECT_GT(UIF::CUIFLoadableBitmapProvider::getTotalBytes(), 0U) << "decoded again"; }));
    // The tree gone, its providers are gone from the list (only the touch feedback's own picture
    // stays) and their pictures from the total.
    std::uint32_t shownBytes = 0;
    ASSERT_TRUE(onUi([&] { shownBytes = UIF::CUIFLoadableBitmapProvider::getTotalBytes(); }));
    shut();
    ASSERT_TRUE(onUi([&] {
        for (UIF::CUIFLoadableBitmapProvider* p = UIF::CUIFLoadableBitmapProvider::getFirst(); p != nullptr;
             p = p->getNext()) {
            EXPECT_EQ(ours.count(p), 0U) << "a provider of the window outlives its tree";
            EXPECT_EQ(p->getName(), "pressed_feedback");
        }
        EXPECT_LE(ventoriaListLength(), listBefore + 1);
        EXPECT_LT(UIF::CUIFLoadableBitmapProvider::getTotalBytes(), shownBytes);
    }));
}

} // namespace ventoriawindowtest
