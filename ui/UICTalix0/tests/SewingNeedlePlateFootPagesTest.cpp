// The sewing window's needle and stitch-plate page (screen 7) and presser-foot page (screen 8) with
// the real screen files over the real sewing sub-application: the overview opens each list, a
// touched entry asks for its name and returns, the needle list pages by nine, the stitch-plate list
// brings the fitted plate into view, a name outside the list chooses none, the tab's icon is alerted
// off the defaults, the presser-foot list pages to the chosen alternative and shows a foot without a
// picture by its name, and while the pattern selection is off no entry takes a touch but the way
// back does. The factory needles, plates and feet have their pictures.
#include "ui/UICTalix0/tests/SewingWindowFixture.h"

#include "parameters/testsupport/ChangeRequests.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UIF/widgets/CUIFList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace sewwindowtest;

namespace sewpartstest {

// A string parameter with its default and TEMP value, as the parameter service reports it.
inline PARI::ParameterConstPtr sewPartText(const char* name, const std::string& value, const std::string& byDefault)
{
    PARI::ParameterPtr parameter(
        new PARI::CParameter(sewwindowtest::sewWinParam(name), PARI::VariantPtr(new PARI::CVariant(byDefault))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// "<prefix>1" .. "<prefix>n".
inline std::vector<std::string> sewPartNames(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

// Notes the string change requests of one parameter.
class SewPartRequests : public partest::ChangeRequests {
public:
    explicit SewPartRequests(std::uint16_t id) : partest::ChangeRequests({id}) {}
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            return !value.isNull() && value->isString() ? value->getString() : std::string("?");
        });
    }
};

} // namespace sewpartstest

// Screens 7 and 8 with the factory needles and plates, both fitted "STANDARD" (their defaults),
// and the feet 1C (recommended), 1D, 3A and 23E, which has no picture.
class SewingNeedlePlateFootPages : public sewwindowtest::SewingWindowPanels {
protected:
    static constexpr float kScreenSecurity = 6.0F;
    static constexpr float kScreenFoot = 7.0F;
    // The icon row "0.1" of the tab components on screen 7: after the info buttons' of screen 1 and
    // the back tabs of screens 2, 5 and 6.
    static constexpr int kSecurityTab = 5;

    void SetUp() override
    {
        sewwindowtest::SewingWindowPanels::SetUp();
        needles({"STANDARD", "TWIN", "PUNCH"});
        fitted("KVD_NEEDLE_NAME", "STANDARD");
        plates({"STANDARD", "STRAIGHT", "CUT", "STEP_CUT", "PUNCH"});
        fitted("KVD_STITCH_PLATE_NAME", "STANDARD");
        feet("1C,1D,3A,23E");
        chosenFoot("1C");
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] { requests.reset(); }));
        sewwindowtest::SewingWindowPanels::TearDown();
    }
    void needles(const std::vector<std::string>& names)
    {
        report(uicutiltest::tempParameter(sewWinParam("KVD_NEEDLE_AVAILABLE_NAMES"), names));
    }
    void plates(const std::vector<std::string>& names)
    {
        report(uicutiltest::tempParameter(sewWinParam("KVD_STITCH_PLATE_AVAILABLE_NAMES"), names));
    }
    void fitted(const char* parameter, const std::string& name)
    {
        report(sewpartstest::sewPartText(parameter, name, "STANDARD"));
    }
    void feet(const std::string& alternatives)
    {
        report(uicutiltest::tempParameter(sewWinParam("KVD_PRESSER_FOOT_ALTERNATIVES"), alternatives));
    }
    void chosenFoot(const std::string& name)
    {
        report(uicutiltest::tempParameter(sewWinParam("KVD_FEATURE_STRING_VALUE"), name));
    }
    // Screen 1 directly; a page by touches from screen 1: the info button opens the functions
    // dialog (unless it is open), whose button of the page opens it.
    void show(float screenCard)
    {
        if (screenCard == 0.0F) {
            setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
            return;
        }
        setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
        if (card("screen01", "0.1") != 1) {
            touch(144 + 39 + 22, 101 + 4 + 30);
        }
        // The function area at x 200: needle position 42,83; tension 210,26; security 210,83;
        // presser foot 210,140 (50 × 50 each).
        struct Button {
            float screenCard;
            std::int16_t x, y;
        };
        constexpr Button kButtons[] = {{4.0F, 242, 83}, {5.0F, 410, 26}, {6.0F, 410, 83}, {7.0F, 410, 140}};
        for (const Button& button : kButtons) {
            if (button.screenCard == screenCard) {
                touch(static_cast<std::int16_t>(button.x + 25), static_cast<std::int16_t>(button.y + 25));
            }
        }
        ASSERT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), static_cast<int>(screenCard));
    }
    int screenCard() { return card("CUIWinSewing", "0.1.1.1.1.1"); }
    void listen(const char* name)
    {
        ASSERT_TRUE(onUi([&] { requests = std::make_unique<sewpartstest::SewPartRequests>(sewWinParam(name)); }));
    }
    std::vector<std::string> asked()
    {
        EXPECT_TRUE(settle());
        return requests->take();
    }
    UIF::CUIFList* list(const std::string& file, const std::string& key)
    {
        return dynamic_cast<UIF::CUIFList*>(widget(file, key));
    }
    // The list's first shown entry and chosen entry (-1 for none).
    std::pair<int, float> listState(const std::string& file, const std::string& key)
    {
        std::pair<int, float> state{-2, -2.0F};
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFList* found = list(file, key);
            ASSERT_NE(found, nullptr);
            state = {found->getFirstOffset(), found->getValueModel()->getValue()};
        }));
        return state;
    }
    // For each row of the list, whether it is drawn selected.
    std::vector<bool> selectedRows(const std::string& file, const std::string& key, int rows)
    {
        std::vector<bool> selected;
        EXPECT_TRUE(onUi([&] {
            for (int row = 1; row <= rows; ++row) {
                UIF::CUIFWidget* found = widget(file, key + "." + std::to_string(row));
                selected.push_back(found != nullptr && found->isSelected());
            }
        }));
        return selected;
    }
    bool enabled(const std::string& file, const std::string& key, int nth = 0)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            on = found != nullptr && found->isEnabled();
        }));
        return on;
    }
    bool selected(const std::string& file, const std::string& key, int nth = 0)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            on = found != nullptr && found->isSelected();
        }));
        return on;
    }
    void selectionType(float type)
    {
        ASSERT_TRUE(onUi([&] {
            app->getControl()->getModelPatternSelectionType()->setValue(type);
            screen->run();
        }));
    }

    // Screen 7: the deck of the overview and the lists at x 175; the tab's icon button of each card
    // at 178,102 (55 × 66).
    static constexpr std::int16_t kTabX = 178 + 27;
    static constexpr std::int16_t kTabY = 102 + 33;
    static constexpr std::int16_t kNeedleX = 175 + 140 + 35;
    static constexpr std::int16_t kNeedleY = 59 + 35;
    static constexpr std::int16_t kPlateY = 143 + 35;
    // Entry k (from 0) of the needle list at 255,18: rows of three 60-pixel buttons, 65 and 63 apart.
    static std::pair<std::int16_t, std::int16_t> needleEntry(int k)
    {
        return {static_cast<std::int16_t>(255 + (k % 3) * 65 + 30), static_cast<std::int16_t>(18 + (k / 3) * 63 + 30)};
    }
    // Entry k of the stitch-plate list at 273,22: rows of two 70-pixel buttons, 80 and 78 apart.
    static std::pair<std::int16_t, std::int16_t> plateEntry(int k)
    {
        return {static_cast<std::int16_t>(273 + (k % 2) * 80 + 35), static_cast<std::int16_t>(22 + (k / 2) * 78 + 35)};
    }
    // Entry k of the presser-foot list at 264,85: rows of three 54-pixel buttons, 62 and 55 apart.
    static std::pair<std::int16_t, std::int16_t> footEntry(int k)
    {
        return {static_cast<std::int16_t>(264 + (k % 3) * 62 + 27), static_cast<std::int16_t>(85 + (k / 3) * 55 + 27)};
    }
    void touchAt(std::pair<std::int16_t, std::int16_t> at) { touch(at.first, at.second); }

    std::unique_ptr<sewpartstest::SewPartRequests> requests;
};

TEST_F(SewingNeedlePlateFootPages, TheOverviewOpensEachListWhoseEntryIsAskedForAndLeadsBack)
{
    open();
    show(kScreenSecurity);
    EXPECT_EQ(card("screen07", "0.3"), 0);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen7"));

    // The needle list: the fitted needle chosen; a touch on TWIN asks for it and returns.
    listen("KVD_NEEDLE_NAME");
    touch(kNeedleX, kNeedleY);
    EXPECT_EQ(card("screen07", "0.3"), 1);
    EXPECT_EQ(listState("screen07", "0.3.2.1"), std::make_pair(0, 0.0F));
    EXPECT_EQ(selectedRows("screen07", "0.3.2.1", 4), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen7-needles"));
    touchAt(needleEntry(1));
    EXPECT_EQ(asked(), std::vector<std::string>{"TWIN"});
    EXPECT_EQ(card("screen07", "0.3"), 0);
    // The fitted entry again asks for nothing new; the tab's button returns without a change.
    touch(kNeedleX, kNeedleY);
    touchAt(needleEntry(0));
    EXPECT_EQ(card("screen07", "0.3"), 0);
    for (const std::string& name : asked()) {
        EXPECT_EQ(name, "STANDARD");
    }
    touch(kNeedleX, kNeedleY);
    touch(kTabX, kTabY);
    EXPECT_EQ(card("screen07", "0.3"), 0);
    EXPECT_EQ(screenCard(), 6) << "a list's tab button stays on the page";
    EXPECT_TRUE(asked().empty());

    // The stitch-plate list: STEP_CUT asked for; a touch beside the six entries changes nothing.
    listen("KVD_STITCH_PLATE_NAME");
    touch(kNeedleX, kPlateY);
    EXPECT_EQ(card("screen07", "0.3"), 2);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen7-plates"));
    touchAt(plateEntry(5));
    EXPECT_TRUE(asked().empty()) << "no sixth plate";
    EXPECT_EQ(card("screen07", "0.3"), 2) << "an empty row takes no touch";
    touchAt(plateEntry(3));
    EXPECT_EQ(asked(), std::vector<std::string>{"STEP_CUT"});
    EXPECT_EQ(card("screen07", "0.3"), 0);
    touch(kNeedleX, kPlateY);
    touch(kTabX, kTabY);
    EXPECT_EQ(card("screen07", "0.3"), 0);
    EXPECT_EQ(screenCard(), 6);

    // The overview's tab button leaves the page; the deck keeps its card while the page is hidden.
    touch(kNeedleX, kNeedleY);
    show(0.0F);
    show(kScreenSecurity);
    EXPECT_EQ(card("screen07", "0.3"), 1) << "the open list again";
    touch(kTabX, kTabY);
    touch(kTabX, kTabY);
    EXPECT_EQ(screenCard(), 0);
    EXPECT_TRUE(asked().empty());
}

TEST_F(SewingNeedlePlateFootPages, TheNeedleListPagesByNineAndANameOutsideItChoosesNone)
{
    open();
    show(kScreenSecurity);
    touch(kNeedleX, kNeedleY);
    // The down arrow (0.3.2.3) shows the next nine, the up arrow (0.3.2.2) the nine before.
    struct Case {
        int count;
        bool forward;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{3, false}}) {
        SCOPED_TRACE(c.count);
        needles(sewpartstest::sewPartNames("N", c.count));
        EXPECT_EQ(enabled("screen07", "0.3.2.3"), c.forward);
        EXPECT_FALSE(enabled("screen07", "0.3.2.2")) << "nothing before the first entry";
    }
    // Ten: the down arrow shows the tenth alone.
    needles(sewpartstest::sewPartNames("N", 10));
    fitted("KVD_NEEDLE_NAME", "N2");
    EXPECT_EQ(listState("screen07", "0.3.2.1"), std::make_pair(0, 1.0F));
    touch(175 + 184 + 25, 206 + 25);
    EXPECT_EQ(listState("screen07", "0.3.2.1").first, 9);
    EXPECT_FALSE(enabled("screen07", "0.3.2.3"));
    EXPECT_TRUE(enabled("screen07", "0.3.2.2"));
    listen("KVD_NEEDLE_NAME");
    touchAt(needleEntry(0));
    EXPECT_EQ(asked(), std::vector<std::string>{"N10"});

    // A fitted needle that the list does not hold: no entry is chosen.
    touch(kNeedleX, kNeedleY);
    fitted("KVD_NEEDLE_NAME", "LEATHER");
    EXPECT_EQ(listState("screen07", "0.3.2.1").second, -1.0F);
    EXPECT_EQ(selectedRows("screen07", "0.3.2.1", 9), std::vector<bool>(9, false));
}

TEST_F(SewingNeedlePlateFootPages, ThePlateListBringsTheFittedPlateIntoView)
{
    open();
    plates(sewpartstest::sewPartNames("P", 8));
    fitted("KVD_STITCH_PLATE_NAME", "P7");
    show(kScreenSecurity);
    touch(kNeedleX, kPlateY);
    EXPECT_EQ(listState("screen07", "0.3.3.1"), std::make_pair(6, 6.0F)) << "the second six";
    fitted("KVD_STITCH_PLATE_NAME", "P2");
    EXPECT_EQ(listState("screen07", "0.3.3.1"), std::make_pair(0, 1.0F)) << "back to the first six";
}

TEST_F(SewingNeedlePlateFootPages, TheTabIconIsAlertedOffTheDefaultsAndTheChoicesFollowTheSelectionType)
{
    open();
    show(kScreenSecurity);
    EXPECT_FALSE(selected("tabs", "0.1", kSecurityTab));
    fitted("KVD_NEEDLE_NAME", "TWIN");
    EXPECT_TRUE(selected("tabs", "0.1", kSecurityTab));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen7-alerted"));
    fitted("KVD_NEEDLE_NAME", "STANDARD");
    fitted("KVD_STITCH_PLATE_NAME", "CUT");
    EXPECT_TRUE(selected("tabs", "0.1", kSecurityTab));
    fitted("KVD_STITCH_PLATE_NAME", "STANDARD");
    EXPECT_FALSE(selected("tabs", "0.1", kSecurityTab));

    // Without pattern selection the picture buttons take no touch; the way back still works.
    selectionType(5.0F);
    EXPECT_FALSE(enabled("screen07", "0.3.1.2"));
    EXPECT_FALSE(enabled("screen07", "0.3.1.3"));
    touch(kNeedleX, kNeedleY);
    EXPECT_EQ(card("screen07", "0.3"), 0);
    touch(kTabX, kTabY);
    EXPECT_EQ(screenCard(), 0);
    selectionType(1.0F);
    EXPECT_TRUE(enabled("screen07", "0.3.1.2"));
}

TEST_F(SewingNeedlePlateFootPages, ThePresserFootPageOpensFromTheLeftPanelAndChoosesAnAlternative)
{
    open();
    // The presser-foot area of the left panel opens the page, and the same spot closes it.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    touch(82 + 40, 55 + 38);
    ASSERT_EQ(screenCard(), 7);
    // The foot without a picture is drawn twice and traced once at most.
    ASSERT_TRUE(onUi([&] { screen->picture(); }));
    int traced = 0;
    for (const std::string& line : capture.lines()) {
        traced += line.find("presser_foot_23") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(traced, 1) << capture.text();
    EXPECT_EQ(listState("screen08", "0.1"), std::make_pair(0, 0.0F));
    EXPECT_EQ(selectedRows("screen08", "0.1", 4), (std::vector<bool>{true, false, false, false}));
    // 23E has no picture in the skin: its button shows the name.
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen8"));
    listen("KVD_FEATURE_STRING_VALUE");
    touchAt(footEntry(2));
    EXPECT_EQ(asked(), std::vector<std::string>{"3A"});
    EXPECT_EQ(screenCard(), 7) << "the page stays";
    touchAt(footEntry(5));
    EXPECT_TRUE(asked().empty()) << "a button past the last alternative";
    // A chosen name that is none of the alternatives selects no button.
    chosenFoot("42");
    EXPECT_EQ(listState("screen08", "0.1").second, -1.0F);
    EXPECT_EQ(selectedRows("screen08", "0.1", 9), std::vector<bool>(9, false));
    // The recommended foot shows its picture; one the skin lacks is active and shows the presser
    // foot with the name instead.
    const auto recommendedActive = [&] {
        bool active = false;
        EXPECT_TRUE(onUi([&] { active = widget("screen08", "0.2")->isActive(); }));
        return active;
    };
    EXPECT_FALSE(recommendedActive());
    report(uicutiltest::tempParameter(sewWinParam("KVD_PRESSER_FOOT_RECOMMENDATION"), std::string("23E")));
    EXPECT_TRUE(recommendedActive());
    touch(80 + 40, 61 + 40);
    EXPECT_EQ(screenCard(), 0);
    // The back tab leaves it too.
    show(kScreenFoot);
    touch(144 + 34 + 25, 101 + 1 + 33);
    EXPECT_EQ(screenCard(), 0);
}

TEST_F(SewingNeedlePlateFootPages, TheFootListPagesToTheChosenTenthAndEmptyOrDisabledTakesNoTouch)
{
    open();
    show(kScreenFoot);
    listen("KVD_FEATURE_STRING_VALUE");
    feet("A1,A2,A3,A4,A5,A6,A7,A8,A9,A10");
    chosenFoot("A10");
    EXPECT_EQ(listState("screen08", "0.1"), std::make_pair(9, 9.0F));
    EXPECT_EQ(selectedRows("screen08", "0.1", 2), (std::vector<bool>{true, false}));
    chosenFoot("A3");
    EXPECT_EQ(listState("screen08", "0.1"), std::make_pair(0, 2.0F));

    // No alternatives: nine empty buttons.
    feet("");
    for (int k : {0, 4, 8}) {
        touchAt(footEntry(k));
    }
    EXPECT_TRUE(asked().empty());

    // Without pattern selection: no choice, but the way back.
    feet("1C,1D");
    selectionType(5.0F);
    EXPECT_FALSE(enabled("screen08", "0.1.1"));
    touchAt(footEntry(1));
    EXPECT_TRUE(asked().empty());
    touch(80 + 40, 61 + 40);
    EXPECT_EQ(screenCard(), 0);
}

namespace sewpartstest {

// The quoted names of the factory parameter-set lines of that parameter in the data set's defaults
// (every line, of every set).
inline std::set<std::string> sewPartFactoryNames(const std::string& parameter)
{
    std::ifstream in(std::filesystem::path(kvdtest::checkoutDir()) / "data" / "ParameterSetDefaults.txt");
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first != parameter) {
            continue;
        }
        for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at)) {
            const std::size_t end = line.find('"', at + 1);
            if (end == std::string::npos) {
                break;
            }
            names.insert(line.substr(at + 1, end - at - 1));
            at = end + 1;
        }
    }
    return names;
}

inline std::string sewPartLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace sewpartstest

// Every needle, stitch plate and presser foot that the factory data offers has its picture in the
// graphics archive, but for foot 23E, which the lists show by its name.
TEST(SewingPartPictures, EveryFactoryNeedlePlateAndFootHasItsPictureButOneFoot)
{
    const std::set<std::string> graphics = screentest::factoryPictures();
    ASSERT_FALSE(graphics.empty());
    struct Case {
        const char* parameter;
        const char* prefix;
        std::size_t atLeast;
    };
    const Case cases[] = {{"KVD_NEEDLE_AVAILABLE_NAMES", "needle_", 3},
                          {"KVD_STITCH_PLATE_AVAILABLE_NAMES", "stitch_plate_", 5},
                          {"KVD_PRESSER_FOOT_POSSIBLE_NAMES", "presser_foot_", 8}};
    for (const Case& c : cases) {
        const std::set<std::string> names = sewpartstest::sewPartFactoryNames(c.parameter);
        EXPECT_GE(names.size(), c.atLeast) << c.parameter;
        for (const std::string& name : names) {
            const bool without = name == "23E";
            EXPECT_EQ(graphics.count(c.prefix + sewpartstest::sewPartLower(name) + ".png"), without ? 0U : 1U)
                << c.prefix << name;
        }
    }
}
