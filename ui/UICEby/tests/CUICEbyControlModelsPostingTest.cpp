// What the embroidery controller's models ask of the controller: the events they have it post
// (basting stitches on the parameter's announcement, not on the set; skipping; the end of a
// recalculation; the resequencing), the tutorial switch, and the design-number callback.
#include "ui/UICEby/CUICEbyControlModels.h"

#include "framework/statecharts/FwEvent.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/tests/EbyControlTestSupport.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICEby::CUICEbyControl;

// The controller with its statechart left out: every event it posts is noted, as "<id>" or
// "<id>:<argument>", and dropped.
class PostingControl : public CUICEbyControl {
public:
    PostingControl(UICEby::CUICEbyCombinedDesign* design, UICEby::CUICEbyModelHoop* hoop,
                   UICEby::CUICEbyEndlessEby* endless)
        : CUICEbyControl(design, hoop, endless, nullptr)
    {
    }
    using FwReactive::send;
    // The using declaration above keeps the other overloads of send visible, which this override
    // would otherwise hide. Ownership of the event follows the switch: while recording it ends
    // here, otherwise the base class takes it over.
    bool send(FwEvent* event, std::int32_t flag) override
    {
        // With recording off the events take their normal way, which SetUp needs to start the
        // statechart and TearDown to end it.
        if (!recording) {
            return FwReactive::send(event, flag);
        }
        std::string noted = std::to_string(event->getId());
        // The three events with an argument get it appended, so a resequencing with its flag set
        // is noted as its id and ":1". An event of another type, such as evUICEbyOK, is noted by
        // its id alone.
        if (auto* flagged = dynamic_cast<UICEby::evUICEbyAddBastingStitches*>(event)) {
            noted += flagged->getFlag() ? ":1" : ":0";
        } else if (auto* resequence = dynamic_cast<UICEby::evUICEbyResequenceColorLayers*>(event)) {
            noted += resequence->getFlag() ? ":1" : ":0";
        } else if (auto* skip = dynamic_cast<UICEby::evUICEbySkipStitches*>(event)) {
            noted += ":" + std::to_string(skip->getCount());
        }
        posted.push_back(noted);
        // The note must be complete by now, since it reads the event. Nobody else gets the event,
        // so it has to be deleted here.
        delete event;
        return true;
    }
    // The swap leaves the list empty, so each take returns just the events noted since the one
    // before.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(posted);
        return taken;
    }
    std::vector<std::string> posted;
    // Starts as true, so what the controller posts during create() would be noted rather than
    // delivered. SetUp switches it off only around the start.
    bool recording = true;
};

// The expected notes are built from the event classes' own ids, in the same text form that send
// writes.
const std::string kAddBasting = std::to_string(UICEby::evUICEbyAddBastingStitches::kId);
const std::string kRemoveBasting = std::to_string(UICEby::evUICEbyRemoveBastingStitches::kId);
const std::string kResequence = std::to_string(UICEby::evUICEbyResequenceColorLayers::kId);
const std::string kSkip = std::to_string(UICEby::evUICEbySkipStitches::kId);
const std::string kOk = std::to_string(UICEby::evUICEbyOK::kId);
const std::string kEscape = std::to_string(UICEby::evUICEbyEscape::kId);

class EbyControlModelPosting : public ebyedittest::EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // Made and started as the sub-application does, its own models included.
        ASSERT_TRUE(onUi([&] {
            // The controller gets a raw pointer to this object, so it is made first and outlives
            // the controller.
            endless = std::make_unique<UICEby::CUICEbyEndlessEby>(design, hoop);
            ASSERT_TRUE(endless->create());
            control = new PostingControl(design, hoop, endless.get());
            ASSERT_TRUE(control->create());
            // Events sent during the start must reach the statechart. From the next switch on,
            // each one is noted and dropped, so the tests cannot move the controller to another
            // state by its own events.
            control->recording = false;
            ASSERT_TRUE(control->startOnThread(ui));
            control->recording = true;
        }));
    }
    void TearDown() override
    {
        // The last reference ends the statechart, which deletes the controller.
        ASSERT_TRUE(onUi([&] {
            // If recording stayed on, an event sent for the termination would be dropped and the
            // controller might never end.
            control->recording = false;
            control->terminate();
        }));
        // The controller must be gone before the object it points to is freed, so the UI thread is
        // left to finish first.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { endless.reset(); }));
        EditFixture::TearDown();
    }

    std::unique_ptr<UICEby::CUICEbyEndlessEby> endless;
    // Not owned by the fixture: it deletes itself at the end of its statechart, and the pointer
    // must not be used after TearDown has settled.
    PostingControl* control = nullptr;
};

TEST_F(EbyControlModelPosting, bastingIsAskedForOnTheParametersAnnouncementNotOnTheSet)
{
    CUICEbyControl::CModelAddBastingStitches* basting = nullptr;
    ASSERT_TRUE(onUi([&] {
        basting = control->getModelAddBastingStitches();
        basting->setValue(2.0F);
        // No settle comes between the set and this check, so it covers events posted directly by
        // setValue.
        EXPECT_TRUE(control->take().empty()) << "the set only writes the parameter";
    }));
    struct Case {
        std::int32_t value;
        std::string posted;
    };
    // The value 1 asks for basting with the flag off and 2 with the flag on. Both 0 and a value
    // outside the range, here 3, ask for removal.
    const Case cases[] = {{1, kAddBasting + ":0"}, {2, kAddBasting + ":1"}, {0, kRemoveBasting}, {3, kRemoveBasting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(onUi([&] { announce(CUICEbyControl::CModelAddBastingStitches::kParameter, c.value); }));
        ASSERT_TRUE(settle());
        // Comparing the whole list also shows that one announcement leads to one event, not to
        // several.
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->take(), (std::vector<std::string>{c.posted})); }));
    }
    // The basting model is alive in the same controller here, and would add a second entry if it
    // reacted to this parameter.
    ASSERT_TRUE(onUi([&] { announce(CUICEbyControl::CModelResequenceColorLayers::kParameter, 1); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->take(), (std::vector<std::string>{kResequence + ":1"})) << "only its own parameter's";
    }));
}

TEST_F(EbyControlModelPosting, theResequencingIsAskedForOnItsAnnouncement)
{
    CUICEbyControl::CModelResequenceColorLayers* resequence = nullptr;
    ASSERT_TRUE(onUi([&] {
        resequence = control->getModelResequenceColorLayers();
        announce(CUICEbyControl::CModelResequenceColorLayers::kParameter, 1);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { announce(CUICEbyControl::CModelResequenceColorLayers::kParameter, 0); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        // Nothing is taken between the two announcements, so this checks their order as well as
        // their flags.
        EXPECT_EQ(control->take(), (std::vector<std::string>{kResequence + ":1", kResequence + ":0"}));
        EXPECT_EQ(resequence->getValue(), 0.0F);
    }));
}

TEST_F(EbyControlModelPosting, skippingAndTheEndOfARecalculationBecomeEvents)
{
    ASSERT_TRUE(onUi([&] {
        CUICEbyControl::CModelSkipStitches* skip = control->getModelSkipStitches();
        CUICEbyControl::CModelRecalculateStitchesProgress* progress = control->getModelRecalculateStitchesProgress();
        // The count is cut towards zero and keeps its sign: -10.9 becomes -10, not -11.
        skip->setValue(-10.9F);
        skip->setValue(25.0F);
        // Success is posted as OK and failure as Escape. All four events are noted during the
        // calls themselves, so no settle is needed before the take.
        progress->onFinished(true);
        progress->onFinished(false);
        EXPECT_EQ(control->take(), (std::vector<std::string>{kSkip + ":-10", kSkip + ":25", kOk, kEscape}));
    }));
}

TEST_F(EbyControlModelPosting, theTutorialSwitchTogglesOnEverySetAboveZero)
{
    ASSERT_TRUE(onUi([&] {
        CUICEbyControl::CModelTutorialIsActive* tutorial = control->getModelTutorialIsActive();
        uicutiltest::CountingObserver seen;
        tutorial->addObserver(&seen);
        struct Case {
            float set;
            bool active;
        };
        // A value above zero flips the switch, whatever its size, so the second 1.0 turns it off
        // again. Zero and negative values switch it off, and leave it off if it already is.
        const Case cases[] = {{1.0F, true}, {1.0F, false}, {2.0F, true}, {0.0F, false}, {0.0F, false}, {-1.0F, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.set);
            tutorial->setValue(c.set);
            EXPECT_EQ(control->isTutorialActive(), c.active);
            EXPECT_EQ(tutorial->getValue(), c.active ? 1.0F : 0.0F);
        }
        // The changes are on, off, on, off. The last two sets find the switch off already and
        // notify nobody.
        EXPECT_EQ(seen.count, 4) << "a notification for each change only";
        // The observer lives on the stack and must be taken off before the lambda returns.
        tutorial->removeObserver(&seen);
    }));
}

TEST_F(EbyControlModelPosting, theDesignNumberSelectsWhileTypedAndChoosesWhenFinished)
{
    ASSERT_TRUE(onUi([&] {
        // No catalog is attached: no number is found.
        CUICEbyControl::CSelectDesignByNumberCB callback(control);
        UICUtil::CUIModelText* text = control->getModelText();
        ASSERT_NE(text, nullptr);
        text->setText("12");
        callback.onValueChanged(12.0F);
        EXPECT_STREQ(text->getText(), "12") << "not final: the typed number stays";
        // Only the finished entry is judged: the number is not found, so the typed "12" gives way
        // to the question marks.
        callback.onValueFinished(12.0F);
        EXPECT_STREQ(text->getText(), "???");
    }));
}

// The basting setting reaches the stitch-out as the screens change it: announced while the
// stitch-out stands still, the design restarts with the basting stitches added or taken away.
class EbyControlModelsInStitchOut : public ebyctltest::ControlFixture {};

TEST_F(EbyControlModelsInStitchOut, anAnnouncedBastingSettingRestartsTheStoppedStitchOut)
{
    loadZigzags();
    bringUpControl();
    stitchOutToIdle();
    // The count is read on the UI thread, where the design is used, and carried back to the test's
    // thread.
    const auto designs = [&] {
        std::int32_t count = 0;
        EXPECT_TRUE(onUi([&] { count = design->getDesignCount(); }));
        return count;
    };
    ASSERT_EQ(designs(), 1);
    // Throws away what was sent on the way to the idle state, so the counts below cover the
    // restarts alone.
    peer->take();
    announce(CUICEbyControl::CModelAddBastingStitches::kParameter, 1);
    EXPECT_EQ(designs(), 2) << "the basting stitches are a design of their own";
    // The restart must end where it began, in the stopped state, and must not go on stitching by
    // itself.
    EXPECT_TRUE(inState(Control::kStitchStopped));
    EXPECT_EQ(peer->take("data").size(), 1u) << "the stitch data went out again";
    // Removal goes the same way back: the count falls from 2 to 1, and the stitch data is sent
    // once more because the design has changed again.
    announce(CUICEbyControl::CModelAddBastingStitches::kParameter, 0);
    EXPECT_EQ(designs(), 1);
    EXPECT_TRUE(inState(Control::kStitchStopped));
    EXPECT_EQ(peer->take("data").size(), 1u);
}

} // namespace
