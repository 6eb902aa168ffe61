// The sewing and stitch-regulator sub-applications on the real UI thread, with their real sewing UI
// controller over the internal drive's catalogues of a fresh machine root and a fake sewing side:
// entering the run mode opens "Practical" (its first stitch) or the stitch-regulator stitches, the
// keys are bound as the run mode and sub-mode ask, the mode keys do nothing while the setup state
// is active, the advice window's factory comes and goes with the initialise steps, and a
// sub-application deleted before its terminate step ran ends its things without a fault.
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUISubAppZRL.h"

#include "messaging/MSBI/CMsgEnterPreviousMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UIF/widgets/CUIFList.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace sewsubtest {

using UICSew::CUICSewApp;
using UICSew::CUICSewControl;
using UICTalix0::CUISubAppSewing;
using UICTalix0::CUISubAppZRL;
using ModeAction = UICUtil::CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode;

// Notes the mode requests on the bus by their message ids.
class SewSubModeRequests : public MSBI::CMsgHandler {
public:
    SewSubModeRequests()
    {
        // dispatchMsg() does not look at the id itself, so what gets noted is decided by the three
        // ids accepted here. An empty take() therefore speaks of these three requests only.
        for (std::int32_t id :
             {MSBI::CMsgEnterSewingMode::kId, MSBI::CMsgEnterSetupMode::kId, MSBI::CMsgEnterPreviousMode::kId}) {
            setAccepted(id, true);
        }
    }
    const char* getHandlerName() const override { return "SewSubModeRequests"; }
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        // The list is filled by the bus and read by the test, so both sides hold the lock.
        std::lock_guard lock(m_mutex);
        m_ids.push_back(message.getId());
    }
    // Hands over the ids noted since the last call and empties the list in the same locked step,
    // so no request is lost or seen twice. Calling it and dropping the result clears what came
    // before the part under test.
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> taken;
        taken.swap(m_ids);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_ids;
};

// Holds one sub-application at a time in a raw pointer. bringUp() makes it and bringDown() deletes
// it and sets the pointer to null. Calls on the sub-application's objects are wrapped in onUi(),
// and settle() or drainDevices() lets the resulting work finish before a test looks at the
// outcome.
class SewSubApps : public sewctltest::SewControlFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown(), so the bus is subscribed and
        // unsubscribed while the base is set up.
        sewctltest::SewControlFixture::SetUp();
        bus.subscribeMsgHandler(&modes, 0);
    }
    void TearDown() override
    {
        // A test that ended its sub-application itself left null here, so the closing steps do not
        // run a second time.
        if (app != nullptr) {
            bringDown();
        }
        // The handler is a member of this fixture, so it has to leave the bus before the fixture
        // is destroyed. Otherwise the bus would keep a pointer to a dead object.
        bus.unsubscribeMsgHandler(&modes);
        // The process-wide values the sub-applications set go back to their defaults.
        using UICSew::CUICSewStitchSnapshot;
        // These are static members that outlast the fixture, so without the reset a later test in
        // the same process would start with the values set by this one.
        CUICSewStitchSnapshot::s_stitchColour = UIF::CUIFColor(50, 50, 50, 0);
        CUICSewStitchSnapshot::s_rangeColour = UIF::CUIFColor(180, 180, 180, 0);
        CUICSewStitchSnapshot::s_combinationImageWidth = 50;
        CUICSewStitchSnapshot::s_combinationImageHeight = 50;
        UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, false);
        sewctltest::SewControlFixture::TearDown();
    }

    // Made for the run mode and sub-mode, created, started and initialised on the UI thread as the
    // main application does, then told that its run mode started; waits until the controller's
    // catalogs rest.
    void bringUp(const std::function<CUICSewApp*()>& make, std::int32_t runMode, std::int32_t subMode)
    {
        // Run mode and sub-mode are set before create(), so the steps from there on can already
        // read them. Each step is asserted on its own, so a failure names the step that refused.
        ASSERT_TRUE(onUi([&] {
            app = make();
            app->setRunMode(runMode);
            app->setSubMode(subMode);
            ASSERT_TRUE(app->create());
            ASSERT_TRUE(app->resolveRelations());
            ASSERT_TRUE(app->startOnThread(ui));
        }));
        // The token keeps the address of this local probe, so the confirmation has to arrive
        // before the function returns. That is why settle() follows, and the count must then be
        // exactly 1: neither missing nor confirmed twice.
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
        // Comes only after initialise and start have settled, because this call makes the
        // controller open its stitches. The check of the category catalog afterwards keeps a test
        // from reading a catalog that is still loading.
        ASSERT_TRUE(onUi([&] { app->onStartRunMode(runMode, subMode); }));
        drainDevices();
        ASSERT_TRUE(shown(app->getControl()->getCatalogCategory()));
    }
    // Runs the steps in a fixed order: de-initialise with its confirmation, terminate, delete. The
    // settle() between terminate and delete lets the queued terminate steps run while the object
    // still exists; the last test of this file leaves that wait out on purpose.
    void bringDown()
    {
        uicitest::ConfirmProbe step;
        app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(step.done.load(), 1);
        ASSERT_TRUE(onUi([&] { app->terminate(); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { delete app; }));
        // Tells TearDown() that nothing is left to bring down.
        app = nullptr;
        ASSERT_TRUE(settle());
    }

    // Looks the binding up on the UI thread and returns null for an unbound code. The binding
    // belongs to the sub-application's delegator, so the pointer must not be used after
    // bringDown().
    UICUtil::CUIVFMActionDelegator::CActionDelegator* binding(int code)
    {
        UICUtil::CUIVFMActionDelegator::CActionDelegator* found = nullptr;
        EXPECT_TRUE(onUi([&] { found = app->getVFMActionDelegator()->findBinding(code); }));
        return found;
    }
    // What the key's binding runs.
    std::string bound(int code)
    {
        // Stays "none" both for a code without a binding and for a binding without an action.
        std::string kind = "none";
        EXPECT_TRUE(onUi([&] {
            UICUtil::CUIVFMActionDelegator::CActionDelegator* found = app->getVFMActionDelegator()->findBinding(code);
            UICI::IUIAction* action = found != nullptr ? found->getAction() : nullptr;
            if (action == nullptr) {
                return;
            }
            // Turns the action into a short text that the key tables can compare. A run mode
            // request carries its two numbers: run mode 3 with sub-mode 1 becomes "enter 3 1".
            // Actions of a class of their own are told apart by type, and the three actions that
            // the sub-application hands out by identity.
            if (auto* mode = dynamic_cast<ModeAction*>(action)) {
                kind = mode->getKind() == ModeAction::eEnterRunMode
                           ? "enter " + std::to_string(mode->getRunMode()) + " " + std::to_string(mode->getSubMode())
                       : mode->getKind() == ModeAction::eEnterPreviousMode
                           ? "previous mode"
                           : "mode kind " + std::to_string(mode->getKind());
            } else if (dynamic_cast<CUICSewControl::CActionSelectStitchCategory*>(action) != nullptr) {
                kind = "category";
            } else if (auto* select = dynamic_cast<UICUtil::CUIActionSelectValue*>(action)) {
                // Card and tutorial keys both set the value 1, so only the model they write to
                // tells them apart. An action with another value or another model becomes "other
                // value" and fails the comparison.
                const bool one = select->getSelectValue() == 1.0f;
                kind = one && select->getValueModel() == app->getControl()->getModelMainCardDeck() ? "card 1"
                       : one && select->getValueModel() == app->getControl()->getModelTutorialIsActive()
                           ? "tutorial"
                           : "other value";
            } else if (action == static_cast<UICI::IUIAction*>(app->getActionRewindToStart())) {
                // Both sides are brought to the IUIAction base before they are compared, so the
                // same object gives the same address whatever class its getter returns.
                kind = "rewind";
            } else if (action == static_cast<UICI::IUIAction*>(app->getActionClearStitchSettings())) {
                kind = "clear";
            } else if (action == static_cast<UICI::IUIAction*>(app->getActionShowVentoria())) {
                kind = "advice";
            } else {
                kind = "other";
            }
        }));
        return kind;
    }
    // Fires the key's binding as the key-code handler does.
    void press(int code)
    {
        // An unbound code fails here before the pointer is used. A press that has no effect
        // therefore means that the binding exists and its action did nothing.
        ASSERT_TRUE(onUi([&] {
            UICUtil::CUIVFMActionDelegator::CActionDelegator* found = app->getVFMActionDelegator()->findBinding(code);
            ASSERT_NE(found, nullptr) << code;
            found->onVirtualFunction(code);
        }));
        ASSERT_TRUE(settle());
    }
    std::string selectedName()
    {
        std::string name;
        EXPECT_TRUE(onUi([&] {
            // The name is copied into a string while still on the UI thread, so the caller holds
            // no pointer into the node. No selection gives an empty name.
            const PCC::CatalogNodePtr& node = app->getControl()->getSelectedNode();
            name = node.isNull() ? "" : node->getNodeName();
        }));
        return name;
    }

    SewSubModeRequests modes;
    CUICSewApp* app = nullptr;
};

TEST_F(SewSubApps, EnteringSewingOpensPracticalWithItsFirstStitchAndShowsItsStitchNumberInTheScreen)
{
    // An ASSERT that fails inside bringUp() only leaves bringUp(). The wrapper ends the test as
    // well, so it does not go on with a half-made sub-application.
    ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppSewing(nullptr); }, 0, 0));
    const std::vector<sewctltest::SewRequest> loads = expectRequests({MSBI::CMsgSewLoadNewCombination::kId});
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].hasStream);
    EXPECT_EQ(selectedName(), "Straight stitch");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(app->getControl()->getStitchCategory(), CUICSewControl::kCategoryPractical); }));

    // A pattern number from a script selects through the controller; a number without a stitch
    // leaves the selection and shows "???" in the number text.
    ASSERT_TRUE(onUi([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(std::int32_t{2}); }));
    drainDevices();
    expectRequests({MSBI::CMsgSewLoadNewCombination::kId});
    EXPECT_EQ(selectedName(), "Zigzag");
    ASSERT_TRUE(onUi([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(std::int32_t{999}); }));
    drainDevices();
    EXPECT_EQ(selectedName(), "Zigzag");
    ASSERT_TRUE(onUi([&] { EXPECT_STREQ(app->getControl()->getModelText()->getText(), "???"); }));

    // The run mode entered again keeps the stitch chosen.
    ASSERT_TRUE(onUi([&] { app->onStartRunMode(0, 0); }));
    drainDevices();
    // No load request at all shows that the stitch was kept, and not loaded a second time.
    EXPECT_TRUE(sewing.takeIds().empty());
    EXPECT_EQ(selectedName(), "Zigzag");
}

TEST_F(SewSubApps, TheStartStitchIsSelectedAgainUntilTheSewingControllerAnnouncesItsCombination)
{
    // The sewing side's answer, SEW_COMBINATION_ID, does not come: the request may have been lost.
    ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppSewing(nullptr); }, 0, 0));
    expectRequests({MSBI::CMsgSewLoadNewCombination::kId});
    // Stops 100 ms short of the retry time; the 200 ms further down end 100 ms past it. Together
    // they pin the retry to that time, and the list of exactly one request shows that it fired
    // once.
    elapse(CUISubAppSewing::kStartStitchRetryMs - 100);
    drainDevices();
    EXPECT_TRUE(sewing.takeIds().empty()) << "not before the retry time";
    elapse(200);
    drainDevices();
    const std::vector<sewctltest::SewRequest> again = expectRequests({MSBI::CMsgSewLoadNewCombination::kId});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].hasStream);
    EXPECT_EQ(selectedName(), "Straight stitch");

    // A combination id of another stitch (announced before the request, say) does not count.
    std::int32_t shownId = 0;
    // Reads the id of the stitch that is shown, so the test does not depend on the number the
    // catalogue gives it.
    ASSERT_TRUE(onUi([&] {
        shownId = app->getControl()
                      ->getSelectedNode()
                      ->getProperty(CUICSewControl::kPersistentObjectId)
                      ->getValue(PARI::CParameter::eTemporaryLayer, true)
                      ->getLong();
    }));
    // One more than the shown id is certain to name another combination, so the retry has to go on
    // and sends one further request after the next full retry time.
    announce(sewctltest::longParam(CUISubAppSewing::kCombinationId, shownId + 1));
    elapse(CUISubAppSewing::kStartStitchRetryMs);
    drainDevices();
    ASSERT_EQ(expectRequests({MSBI::CMsgSewLoadNewCombination::kId}).size(), 1u);

    // Once the shown stitch's combination is announced, nothing more.
    announce(sewctltest::longParam(CUISubAppSewing::kCombinationId, shownId));
    // Three retry times without a request show that the retry has ended and was not merely put off
    // once.
    elapse(3 * CUISubAppSewing::kStartStitchRetryMs);
    drainDevices();
    EXPECT_TRUE(sewing.takeIds().empty());
}

TEST_F(SewSubApps, EnteringTheStitchRegulatorOpensItsOwnStitches)
{
    ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppZRL(nullptr); }, 6, 6));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(app->getControl()->getStitchCategory(), CUICSewControl::kCategoryStitchRegulator);
        // The device name is compared with the one the controller gives for the category, so the
        // test holds no name of its own.
        EXPECT_STREQ(app->getControl()->getCatalogCategory()->getDeviceName(),
                     CUICSewControl::deviceOfCategory(CUICSewControl::kCategoryStitchRegulator));
    }));
}

TEST_F(SewSubApps, TheKeysOfSewingFollowTheSubModeAndTheRepeatKeysStepTheNeedleOffset)
{
    struct Case {
        std::int32_t subMode;
        const char* key17;
    };
    // Sub-mode 88 changes key 17 alone, from "clear" to "previous mode"; the other keys are
    // expected to be the same in both turns. Codes 32 and 41 are listed to show that they stay
    // unbound.
    for (const Case& c : {Case{0, "clear"}, Case{88, "previous mode"}}) {
        SCOPED_TRACE(c.subMode);
        ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppSewing(nullptr); }, 0, c.subMode));
        const std::vector<std::pair<int, std::string>> keys = {
            {16, "rewind"},    {17, c.key17},       {18, "enter 3 1"}, {19, "tutorial"}, {20, "category"},
            {21, "enter 0 0"}, {22, "enter 1 0"},   {23, "category"},  {27, "category"}, {38, "advice"},
            {40, "category"},  {46, "enter 3 153"}, {32, "none"},      {41, "none"}};
        for (const auto& [code, kind] : keys) {
            EXPECT_EQ(bound(code), kind) << "key " << code;
        }
        // The repeat keys: 6 to 8 the decrement, 7 to 9 the increment of SEW_OFFSET_X, every 200 ms.
        auto* sewing = static_cast<CUISubAppSewing*>(app);
        for (const auto& [start, stop, action, step] : {std::tuple{6, 8, sewing->getDecrementAction(), -0.2f},
                                                        std::tuple{7, 9, sewing->getIncrementAction(), 0.2f}}) {
            UICUtil::CUIVFMActionDelegator::CActionDelegator* repeat = binding(start);
            // Asserted before the binding is read, since an unbound start code gives null.
            ASSERT_NE(repeat, nullptr) << start;
            EXPECT_EQ(repeat->getStopCode(), stop);
            EXPECT_EQ(repeat->getRepeatInterval(), 200u);
            EXPECT_EQ(repeat->getAction(), static_cast<UICI::IUIAction*>(action));
            EXPECT_EQ(action->getParameterId(), 214);
            // With 5 passed in, the result is -0.2 or 0.2 and not 4.8 or 5.2: the action yields
            // the step itself, independent of the value given here.
            EXPECT_FLOAT_EQ(action->valueFor(5.0f), step);
        }
        // Each turn has to end its sub-application, because the next bringUp() overwrites the
        // pointer.
        bringDown();
    }
}

TEST_F(SewSubApps, TheKeysOfTheStitchRegulatorFollowTheRunMode)
{
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        const char* key17;
    };
    // Run mode 6 gives key 17 "clear" and run mode 3 gives it "previous mode". Unlike sewing, key
    // 19 selects card 1 instead of the tutorial, and codes 20, 22, 38 and 40 are unbound in both
    // turns.
    for (const Case& c : {Case{6, 6, "clear"}, Case{3, 5, "previous mode"}}) {
        SCOPED_TRACE(c.runMode);
        ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppZRL(nullptr); }, c.runMode, c.subMode));
        const std::vector<std::pair<int, std::string>> keys = {
            {16, "rewind"}, {17, c.key17},    {18, "enter 3 1"}, {19, "card 1"}, {20, "none"}, {21, "enter 0 0"},
            {22, "none"},   {23, "category"}, {27, "category"},  {38, "none"},   {40, "none"}, {46, "enter 3 153"}};
        for (const auto& [code, kind] : keys) {
            EXPECT_EQ(bound(code), kind) << "key " << code;
        }
        EXPECT_NE(binding(6), nullptr);
        EXPECT_NE(binding(7), nullptr);
        bringDown();
    }
}

TEST_F(SewSubApps, NoKeyRunsWhileTheSetupStateIsActive)
{
    // The two lambdas have different types; std::function gives them a common one, so both
    // sub-applications go through the same steps.
    for (const std::function<CUICSewApp*()>& make : std::vector<std::function<CUICSewApp*()>>{
             [] { return new CUISubAppSewing(nullptr); }, [] { return new CUISubAppZRL(nullptr); }}) {
        ASSERT_NO_FATAL_FAILURE(bringUp(make, 6, 6));
        // Drops whatever was requested while coming up. The press after it proves that key 21
        // works, without which the silence in the setup state would prove nothing.
        modes.take();
        press(21);
        EXPECT_EQ(modes.take(), std::vector<std::int32_t>{MSBI::CMsgEnterSewingMode::kId}) << "key 21 asks for Sewing";

        app->enterSetup();
        ASSERT_TRUE(settle());
        press(21);
        press(46);
        EXPECT_TRUE(modes.take().empty()) << "no key in the setup state";
        // Clears the sewing side's list, so that only a rewind from the next press could appear in
        // it.
        sewing.take();
        press(16);
        EXPECT_TRUE(sewing.take().empty()) << "nor the rewind";

        app->exitSetup();
        ASSERT_TRUE(settle());
        press(21);
        EXPECT_EQ(modes.take(), std::vector<std::int32_t>{MSBI::CMsgEnterSewingMode::kId}) << "back after setup";
        press(16);
        EXPECT_EQ(sewing.take().size(), 1u) << "the rewind too";
        bringDown();
    }
}

TEST_F(SewSubApps, TheAdviceFactoryComesWithEveryInitialisationOfSewingAndGoesWithItsEnd)
{
    // Twice up and down: a factory left behind would stop the second initialisation (assertion).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppSewing(nullptr); }, 0, 0));
        bringDown();
    }
    // The stitch regulator installs none, and the sewing screen settings are those of both.
    ASSERT_NO_FATAL_FAILURE(bringUp([] { return new CUISubAppZRL(nullptr); }, 6, 6));
    using UICSew::CUICSewStitchSnapshot;
    EXPECT_TRUE(CUICSewStitchSnapshot::s_enhancedPreview);
    EXPECT_EQ(CUICSewStitchSnapshot::s_combinationImageWidth, 410);
    EXPECT_EQ(CUICSewStitchSnapshot::s_combinationImageHeight, 20);
    EXPECT_EQ(CUICSewStitchSnapshot::s_thumbnailWidth, 80);
    EXPECT_EQ(CUICSewStitchSnapshot::s_thumbnailHeight, 60);
    // The mask keeps the low 24 bits, so the top byte of the colour value plays no part in the
    // comparison.
    EXPECT_EQ(CUICSewStitchSnapshot::s_stitchColour.getValue() & 0xFFFFFFu, 0xFAFAFAu);
    EXPECT_EQ(CUICSewStitchSnapshot::s_rangeColour.getValue() & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(SewSubApps, ASubApplicationDeletedBeforeItsTerminateStepRanEndsItsThingsWithoutAFault)
{
    // The UI manager is deleted a few milliseconds after its terminate request: the terminate
    // steps that the sub-application passes on are still queued then.
    for (const std::function<CUICSewApp*()>& make : std::vector<std::function<CUICSewApp*()>>{
             [] { return new CUISubAppSewing(nullptr); }, [] { return new CUISubAppZRL(nullptr); }}) {
        ASSERT_NO_FATAL_FAILURE(bringUp(make, 0, 0));
        uicitest::ConfirmProbe step;
        app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        // De-initialising is allowed to finish; only the terminate steps are meant to be cut
        // short.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] {
            // Both calls stand in one UI-thread task, so no queued terminate step can run between
            // them.
            app->terminate();
            delete app;
        }));
        app = nullptr;
        // Lets the steps that are still queued run with the object gone, which is where a use
        // after its end would show.
        ASSERT_TRUE(settle());
    }
}

} // namespace sewsubtest
