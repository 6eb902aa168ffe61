// The sewing screens' actions on the real UI thread with the real sewing UI controller over the
// catalogues of a fresh machine root and a fake sewing side: the stitch-settings requests on the
// message bus, the relation step without a bus, and each controller action moving the
// combination and personal-programme screens as its request does.
#include "ui/UICSew/CUIActionSewAddPatternToPersonalProgram.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUIActionSewModeDeleteCombination.h"
#include "ui/UICSew/CUIActionSewModeLoadNewCombination.h"
#include "ui/UICSew/CUIActionSewModeOverwriteCombination.h"
#include "ui/UICSew/CUIActionSewRemoveAllPatterns.h"
#include "ui/UICSew/CUIActionSewRemovePattern.h"
#include "ui/UICSew/CUIActionSewRemovePatternFromPersonalProgram.h"
#include "ui/UICSew/CUIActionSewResetStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewSaveStitchSettings.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"

#include "framework/testsupport/TraceCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using sewctltest::SewControlFixture;
using UICSew::CUICSewControl;

// Counts the occurrences of the part in the text.
int sewActionOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class SewActions : public SewControlFixture {
protected:
    void SetUp() override
    {
        SewControlFixture::SetUp();
        bus.subscribeMsgHandler(&recorder, 0);
    }
    void TearDown() override
    {
        if (!things.empty()) {
            EXPECT_TRUE(onUi([this] {
                for (UICI::IUIThing* thing : things) {
                    thing->terminate();
                }
            }));
            things.clear();
        }
        bus.unsubscribeMsgHandler(&recorder);
        SewControlFixture::TearDown();
    }
    // The action as the sub-application makes it: created as a thing and kept until the end.
    template <class Action, class... Args>
    Action* make(Args... args)
    {
        Action* action = nullptr;
        EXPECT_TRUE(onUi([&] {
            action = new Action(args...);
            EXPECT_TRUE(action->create());
            things.push_back(action);
        }));
        return action;
    }
    // A widget's press on the UI thread.
    void press(UICI::IUIAction* action)
    {
        ASSERT_TRUE(onUi([action] { action->run(nullptr); }));
        ASSERT_TRUE(settle());
    }
    // The requests on the bus since the last call, as the recorder describes them (without the
    // sewing side's stitch data, message 27).
    std::vector<std::string> busSince()
    {
        std::vector<std::string> fresh;
        kvdtest::waitUntil([&] {
            const std::vector<std::string> heard = recorder.heard();
            for (; busSeen < heard.size(); ++busSeen) {
                if (heard[busSeen] != "27") {
                    fresh.push_back(heard[busSeen]);
                }
            }
            return !fresh.empty();
        });
        // Whatever else was on its way.
        EXPECT_TRUE(settle());
        const std::vector<std::string> heard = recorder.heard();
        for (; busSeen < heard.size(); ++busSeen) {
            if (heard[busSeen] != "27") {
                fresh.push_back(heard[busSeen]);
            }
        }
        return fresh;
    }
    // The combination the sewing side holds, as its stitches arrive.
    void holdSewPatterns(std::int32_t count)
    {
        ASSERT_TRUE(onUi([&] { sewing.sendStitches(count); }));
        ASSERT_TRUE(until(
            [&] { return control->getStitchSnapshotCombination()->getMaximum() == static_cast<float>(count - 1); }));
    }
    // Until the catalog's list shows that many entries.
    bool entryCount(UICUtil::CUIStorageDeviceCatalog* catalog, std::int32_t count)
    {
        return until([&] {
            catalog->rebuildList();
            return catalog->getEntryCount() == count;
        });
    }

    uicutiltest::BusRecorder recorder;
    std::size_t busSeen = 0;
    std::vector<UICI::IUIThing*> things;
};

TEST_F(SewActions, StitchSettingRequestsGoOnTheBusAndClearCoversTheCombinationOnlyWhileAllAreSelected)
{
    combinationMode(true);
    bringControlUp();
    holdSewPatterns(3);
    auto* clear = make<UICSew::CUIActionSewClearStitchSettings>(control);
    auto* reset = make<UICSew::CUIActionSewResetStitchSettings>();
    auto* save = make<UICSew::CUIActionSewSaveStitchSettings>();
    auto* rewind = make<UICSew::CUIActionSewRewindToStart>();
    ASSERT_TRUE(onUi([&] {
        for (UICI::IUIThing* thing : things) {
            EXPECT_TRUE(thing->resolveRelations());
        }
    }));
    UICSew::CUICSewStitchSnapshotCombination* combination = control->getStitchSnapshotCombination();

    struct Case {
        const char* what;
        std::function<void()> before;
        UICI::IUIAction* action;
        std::string sent;
    };
    const Case cases[] = {
        // Before any screen asked for the all-patterns choice there is no such model.
        {"clear without the all-patterns model", [] {}, clear, "32:2,1"},
        {"clear with all patterns selected", [&] { combination->getModelAllPatternsSelected()->setValue(1.0F); }, clear,
         "32:2,0"},
        {"clear with one pattern selected",
         [&] {
             combination->getModelAllPatternsSelected()->setValue(0.0F);
             combination->setValue(1.0F);
         },
         clear, "32:2,1"},
        // Reset goes to the factory's settings whatever is selected.
        {"reset with all patterns selected", [&] { combination->getModelAllPatternsSelected()->setValue(1.0F); }, reset,
         "32:1,1"},
        {"save", [] {}, save, "31"},
        {"rewind", [] {}, rewind, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi(c.before));
        press(c.action);
        EXPECT_EQ(busSince(), std::vector<std::string>{c.sent});
    }
    // Each press is a message of its own.
    press(rewind);
    press(rewind);
    EXPECT_EQ(busSince(), (std::vector<std::string>{"30", "30"}));
}

TEST_F(SewActions, WithoutABusTheRelationStepsFailAndTheControllerAndRewindActionsSayWhy)
{
    CUICSewControl* unused = nullptr;
    UICSew::CUICSewVentoria* advice = nullptr;
    ASSERT_TRUE(onUi([&] {
        unused = new CUICSewControl(ui);
        advice = new UICSew::CUICSewVentoria(unused);
        EXPECT_TRUE(advice->create());
    }));
    auto* escape = make<UICSew::CUIActionSewEscape>(unused);
    auto* remove = make<UICSew::CUIActionSewRemovePattern>(unused);
    auto* clear = make<UICSew::CUIActionSewClearStitchSettings>(unused);
    auto* reset = make<UICSew::CUIActionSewResetStitchSettings>();
    auto* save = make<UICSew::CUIActionSewSaveStitchSettings>();
    auto* rewind = make<UICSew::CUIActionSewRewindToStart>();
    auto* show = make<UICSew::CUIActionSewShowVentoria>(advice);

    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] {
        for (UICI::IUIThing* thing : {static_cast<UICI::IUIThing*>(escape), static_cast<UICI::IUIThing*>(remove),
                                      static_cast<UICI::IUIThing*>(clear), static_cast<UICI::IUIThing*>(reset),
                                      static_cast<UICI::IUIThing*>(save), static_cast<UICI::IUIThing*>(rewind)}) {
            EXPECT_FALSE(thing->resolveRelations());
        }
        // The advice action needs no bus.
        EXPECT_TRUE(show->resolveRelations());
    }));
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
    const std::string traced = capture.text();
    EXPECT_EQ(sewActionOccurrences(traced, "CUIActionSewControl: no MSBI::IMsgBusMGR available!"), 2) << traced;
    EXPECT_EQ(sewActionOccurrences(traced, "CUIActionSewRewindToStart: no MSBI::IMsgBusMGR available!"), 1) << traced;
    EXPECT_EQ(sewActionOccurrences(traced, "no MSBI::IMsgBusMGR available!"), 3) << traced;

    ASSERT_TRUE(onUi([&] {
        for (UICI::IUIThing* thing : things) {
            thing->terminate();
        }
        things.clear();
        // The self reference is the last: terminate deletes the advice.
        advice->terminate();
        delete unused;
    }));
}

TEST_F(SewActions, EachCombinationActionMovesTheCombinationScreensAsItsRequestDoes)
{
    combinationMode(true);
    bringControlUp();
    ASSERT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
    holdSewPatterns(3);
    EXPECT_TRUE(sewing.take().empty());

    auto* loadNew = make<UICSew::CUIActionSewModeLoadNewCombination>(control);
    auto* overwrite = make<UICSew::CUIActionSewModeOverwriteCombination>(control);
    auto* empty = make<UICSew::CUIActionSewModeDeleteCombination>(control);
    auto* escape = make<UICSew::CUIActionSewEscape>(control);
    auto* remove = make<UICSew::CUIActionSewRemovePattern>(control);
    auto* removeAll = make<UICSew::CUIActionSewRemoveAllPatterns>(control);

    // The file screen's tabs and its escape.
    struct Step {
        const char* what;
        UICI::IUIAction* action;
        CUICSewControl::EControlState reached;
    };
    const Step steps[] = {
        {"load tab", loadNew, CUICSewControl::kLoadNewCombination},
        {"overwrite tab", overwrite, CUICSewControl::kOverwriteCombination},
        {"delete tab", empty, CUICSewControl::kEmptyCombination},
        {"load tab again", loadNew, CUICSewControl::kLoadNewCombination},
        {"escape", escape, CUICSewControl::kSelectOrRemovePattern},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        press(step.action);
        EXPECT_TRUE(reaches(step.reached));
    }
    EXPECT_TRUE(sewing.take().empty());

    // The selected pattern leaves the combination.
    ASSERT_TRUE(onUi([&] { control->getStitchSnapshotCombination()->setValue(1.0F); }));
    press(remove);
    std::vector<sewctltest::SewRequest> got = expectRequests({28});
    EXPECT_EQ(got.at(0).index, 1);
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));

    // Clearing asks first; once confirmed the whole combination goes.
    press(removeAll);
    got = expectRequests({28});
    EXPECT_EQ(got.at(0).index, -1);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(boxes->shown.size(), 1U); }));
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
}

TEST_F(SewActions, ThePersonalProgrammeActionsAddUntilTheDeviceIsFullAndRemoveTheChosenItem)
{
    std::vector<std::pair<std::string, std::vector<PARI::ParameterConstPtr>>> items;
    for (int i = 0; i < 99; ++i) {
        items.push_back(
            {"Item " + std::to_string(i), {sewctltest::longParam(CUICSewControl::kCombinationNumber, i + 1)}});
    }
    makeEntries("Personal", items);
    combinationMode(false);
    bringControlUp();
    ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
    expectRequests({24});
    ASSERT_TRUE(shown(control->getCatalogCategory()));
    UICUtil::CUIStorageDeviceCatalog* personal = control->getCatalogPersonal();
    ASSERT_TRUE(entryCount(personal, 99));

    auto* add = make<UICSew::CUIActionSewAddPatternToPersonalProgram>(control);
    auto* remove = make<UICSew::CUIActionSewRemovePatternFromPersonalProgram>(control);

    // The 100th item is kept.
    press(add);
    expectRequests({29});
    EXPECT_TRUE(reaches(CUICSewControl::kSelectPattern));
    ASSERT_TRUE(entryCount(personal, 100));

    // A full programme shows the controller's message instead of taking the request.
    press(add);
    const std::vector<sewctltest::SewRequest> got = expectRequests({36});
    EXPECT_EQ(got.at(0).text, CUICSewControl::kPersonalFullText);
    drainDevices();
    EXPECT_TRUE(sewing.take().empty()) << "no save was asked for";
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));
    EXPECT_TRUE(entryCount(personal, 100));

    // The chosen item leaves the programme.
    ASSERT_TRUE(until([&] { return std::string(personal->getStateName()) == "idleCatalog"; }));
    ASSERT_TRUE(onUi([&] { personal->setValue(static_cast<float>(personal->indexOfName("Item 7"))); }));
    press(remove);
    EXPECT_TRUE(until([&] { return personal->indexOfName("Item 7") < 0; }));
    EXPECT_TRUE(entryCount(personal, 99));
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));
}

} // namespace
