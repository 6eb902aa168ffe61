// The sewing sub-application base on the real UI thread with its real controller: what it creates
// as things of its own, the inactive flag through initialisation, setup and the run mode, the mode
// change it never holds up, and the run-mode models that hear only real changes.
#include "ui/UICSew/tests/SewAppTestSupport.h"

#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

#include <set>
#include <vector>

namespace {

using sewapptest::SewAppFixture;
using sewapptest::sewAppObjects;

TEST_F(SewAppFixture, AccessorsAnswerNullBeforeCreateAndAfterItEachObjectIsAThingOfItsOwn)
{
    ASSERT_TRUE(onUi([&] {
        auto* bare = new UICSew::CUICSewApp(nullptr);
        for (const void* object : sewAppObjects(*bare)) {
            EXPECT_EQ(object, nullptr);
        }
        EXPECT_STREQ(bare->getHandlerName(), "UISubAppSewing");
        delete bare;
    }));

    bringAppUp();
    ASSERT_TRUE(onUi([&] {
        const std::vector<const void*> objects = sewAppObjects(*app);
        // The set drops duplicates, so equal sizes prove that no two accessors return the same
        // object. Null needs its own check below, as a single null would still count as distinct.
        const std::set<const void*> distinct(objects.begin(), objects.end());
        EXPECT_EQ(distinct.size(), objects.size());
        EXPECT_EQ(distinct.count(nullptr), 0u);
        // Ties the list to the container: a thing that is registered but not listed in
        // sewAppObjects, or listed but not registered, upsets this count.
        EXPECT_EQ(app->getThingContainer()->getThingCount(), objects.size());
        // The objects that need one are given the controller or the advice.
        EXPECT_EQ(app->getVentoria()->getController(), app->getControl());
        EXPECT_EQ(app->getActionShowVentoria()->getVentoria(), app->getVentoria());
        EXPECT_EQ(app->getActionRemovePattern()->getControl(), app->getControl());
        EXPECT_EQ(app->getModelValue()->getMinimum(), 0.0F);
        EXPECT_EQ(app->getModelValue()->getMaximum(), 1.0F);
    }));
}

TEST_F(SewAppFixture, TheInactiveFlagIsSetFromInitialisationUntilARunModeAndDuringSetup)
{
    bringAppUp();
    struct Step {
        const char* what;
        void (*act)(UICSew::CUICSewApp& app);
        float flag;
    };
    // The steps run on one app and build on each other, so their order matters. The second finds
    // the flag at 1 already and shows that entering setup keeps it; the fourth shows it rising
    // from 0. Leaving setup clears it even though no run mode has been entered yet.
    const Step steps[] = {
        {"initialised", [](UICSew::CUICSewApp&) {}, 1.0F},
        {"entering setup before a run mode", [](UICSew::CUICSewApp& app) { app.enterSetup(); }, 1.0F},
        {"leaving setup", [](UICSew::CUICSewApp& app) { app.exitSetup(); }, 0.0F},
        {"entering setup", [](UICSew::CUICSewApp& app) { app.enterSetup(); }, 1.0F},
        {"a run mode entered", [](UICSew::CUICSewApp& app) { app.onStartRunMode(0, 88); }, 0.0F},
        {"entering setup in the run mode", [](UICSew::CUICSewApp& app) { app.enterSetup(); }, 1.0F},
        {"leaving it again", [](UICSew::CUICSewApp& app) { app.exitSetup(); }, 0.0F},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(onUi([&] { step.act(*app); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(inactive(), step.flag);
    }
    // The flag goes up again with the de-initialisation, before the things are asked.
    app->deInitialize(UICI::CUIConfirmationTokenHandle());
    // deInitialize was called from the test's own thread with an empty token handle, so the flag
    // is read after settle has returned.
    ASSERT_TRUE(settle());
    EXPECT_EQ(inactive(), 1.0F);
}

TEST_F(SewAppFixture, APreparedModeChangeIsConfirmedAtOnce)
{
    bringAppUp();
    uicitest::ConfirmProbe probe;
    ASSERT_TRUE(onUi([&] {
        app->onPrepareModeChange(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&probe)));
        // Checked inside the same UI call: a confirmation that was posted for later, or a token
        // the app kept, would still read 0 here.
        EXPECT_EQ(probe.done.load(), 1) << "confirmed within the call";
    }));
    EXPECT_EQ(probe.failed.load(), 0);
}

TEST_F(SewAppFixture, TheRunModeModelsHearOnlyRealChanges)
{
    bringAppUp();
    uicutiltest::CountingObserver runModes;
    uicutiltest::CountingObserver subModes;
    ASSERT_TRUE(onUi([&] {
        app->getModelSYMRunMode()->addObserver(&runModes);
        app->getModelSYMSubMode()->addObserver(&subModes);
    }));
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        int runNotes;
        int subNotes;
    };
    // The expected notes are running totals, not counts per step. Repeating 6/5 leaves both at 1,
    // 6/6 raises just the sub mode to 2, and 0/6 raises just the run mode to 2. The first case
    // already differs from the models' starting values, so both notify.
    const Case cases[] = {{6, 5, 1, 1}, {6, 5, 1, 1}, {6, 6, 1, 2}, {0, 6, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runMode << "/" << c.subMode);
        ASSERT_TRUE(onUi([&] {
            app->onStartRunMode(c.runMode, c.subMode);
            EXPECT_EQ(app->getModelSYMRunMode()->getRunMode(), c.runMode);
            EXPECT_EQ(app->getModelSYMSubMode()->getSubMode(), c.subMode);
        }));
        // No settle comes before this, so the counts rely on the models notifying within
        // onStartRunMode itself.
        EXPECT_EQ(runModes.count, c.runNotes);
        EXPECT_EQ(subModes.count, c.subNotes);
    }
    // The observers are locals of this test while the app belongs to the fixture, so they are
    // taken off before they go out of scope.
    ASSERT_TRUE(onUi([&] {
        app->getModelSYMRunMode()->removeObserver(&runModes);
        app->getModelSYMSubMode()->removeObserver(&subModes);
    }));
}

} // namespace
