// The production-test and sensor models on the real UI thread: the OK and Cancel buttons that
// follow the reported test state and send the confirmation only in the service run modes, the
// status lamps made on first use and fed by the bus, the foot-control models and the direction
// gauge's geometry.
#include "ui/UICSrc/CUICSrcModelPTStatusFactory.h"
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"
#include "ui/UICSrc/CUICSrcSensorModels.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"

#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSBI/CMsgPTStatus.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICSrc::CUICSrcModelPTStatusFactory;
using UICSrc::CUICSrcPTUserConfirmationFactory;

using SrcPTModels = uicsrctest::SrcFixture;

TEST_F(SrcPTModels, TheConfirmationButtonsFollowTheTestStateAndConfirmOnlyInTheServiceRunModes)
{
    CUICSrcPTUserConfirmationFactory* factory = nullptr;
    ASSERT_TRUE(onUi([&] { factory = new CUICSrcPTUserConfirmationFactory(nullptr); }));
    ASSERT_TRUE(bringUp(*factory));
    uicutiltest::CountingObserver okObserver;
    ASSERT_TRUE(onUi([&] { factory->getModelOK()->addObserver(&okObserver); }));
    struct Visible {
        std::int32_t state;
        bool ok;
        bool cancel;
    };
    // OK shows only in state 3, Cancel in 3, 0 and 4, and both are hidden in 1 and 2. Each row
    // differs from the one before it, which the count of five below relies on.
    for (const Visible& v : {Visible{3, true, true}, Visible{1, false, false}, Visible{2, false, false},
                             Visible{0, false, true}, Visible{4, false, true}}) {
        SCOPED_TRACE(v.state);
        bus.sendMsg(new MSBI::CMsgSrcResponse(v.state));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(factory->getModelOK()->isVisible(), v.ok);
            EXPECT_EQ(factory->getModelCancel()->isVisible(), v.cancel);
        }));
    }
    // Told only on a change: 3, 1, 2, 0, 4 are five changes; the same state again is none.
    bus.sendMsg(new MSBI::CMsgSrcResponse(4));
    ASSERT_TRUE(settle());
    // The count follows the state, not the visibility: from 1 to 2 and from 0 to 4 the OK button
    // stays hidden, yet its observer is told.
    EXPECT_EQ(okObserver.count, 5);
    ASSERT_TRUE(onUi([&] {
        // The state is 4 at this point, so the 0 proves that the reset reaches both models.
        factory->resetConfirmation();
        EXPECT_EQ(factory->getModelOK()->getState(), 0);
        EXPECT_EQ(factory->getModelCancel()->getState(), 0);
    }));

    struct Mode {
        std::int32_t runMode;
        std::vector<std::string> heard;
    };
    // Run modes 2 and 4 let the confirmations through, 0 and 3 hold both back.
    for (const Mode& m :
         {Mode{0, {}}, Mode{3, {}}, Mode{2, {"confirmed 0", "confirmed 1"}}, Mode{4, {"confirmed 0", "confirmed 1"}}}) {
        SCOPED_TRACE(m.runMode);
        uicsrctest::SrcTestNotes* notes = nullptr;
        // The mode change is sent and drained in a step of its own, so the actions know the new
        // mode before they are executed. Fresh notes for each mode keep earlier confirmations out.
        onUiDrained([&] {
            notes = new uicsrctest::SrcTestNotes;
            MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(m.runMode, 1);
        });
        onUiDrained([&] {
            // Both get the argument 0.0, so the 0 for OK and the 1 for Cancel come from the
            // actions and not from the argument.
            factory->getActionOK()->execute(0.0F);
            factory->getActionCancel()->execute(0.0F);
        });
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(notes->heard, m.heard);
            delete notes;
        }));
    }
    // Must come before the factory is brought down: after that getModelOK returns null and the
    // observer could not be taken off.
    ASSERT_TRUE(onUi([&] { factory->getModelOK()->removeObserver(&okObserver); }));
    uicitest::ConfirmProbe down;
    factory->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&down)));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(bringDown(*factory));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(factory->getModelOK(), nullptr) << "the terminate step lets the four go";
        delete factory;
    }));
}

TEST_F(SrcPTModels, AStatusLampIsMadeOnFirstUseAndTheBusUpdatesTheSameObject)
{
    CUICSrcModelPTStatusFactory* factory = nullptr;
    ASSERT_TRUE(onUi([&] { factory = new CUICSrcModelPTStatusFactory(nullptr); }));
    ASSERT_TRUE(bringUp(*factory));
    CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* lamp = nullptr;
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        // Nothing has been reported for 7 yet, so the lamp starts hidden with value 0. The second
        // call finds it by its id and makes no new one.
        lamp = factory->getModel(7);
        EXPECT_EQ(factory->getModel(7), lamp);
        EXPECT_FALSE(lamp->isVisible());
        EXPECT_EQ(lamp->getValue(), 0.0F);
        lamp->addObserver(&observer);
    }));
    struct Report {
        bool visible;
        std::int32_t state;
        bool active;
        bool selected;
        int notified;
    };
    // The lamp is selected in state 1 and active in state 2. The repeated report leaves the count
    // at 1; a new state raises it to 2, and a change of visibility alone to 3.
    for (const Report& r : {Report{true, 1, false, true, 1}, Report{true, 1, false, true, 1},
                            Report{true, 2, true, false, 2}, Report{false, 2, true, false, 3}}) {
        bus.sendMsg(new MSBI::CMsgPTStatus(7, r.visible, r.state));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(lamp->isVisible(), r.visible);
            EXPECT_EQ(lamp->getValue(), static_cast<float>(r.state));
            EXPECT_EQ(lamp->isActive(), r.active);
            EXPECT_EQ(lamp->isSelected(), r.selected);
            EXPECT_EQ(observer.count, r.notified);
        }));
    }
    // A report of an unseen id makes its lamp with the reported state.
    bus.sendMsg(new MSBI::CMsgPTStatus(3, true, 2));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        // The count is read before getModel(3), because that call would make a missing lamp itself
        // and so hide that the report had not.
        EXPECT_EQ(factory->getModelCount(), 2U);
        EXPECT_TRUE(factory->getModel(3)->isActive());
        // Keeps the lamp alive through the de-initialisation, in which the factory gives up its
        // lamps.
        lamp->addRef();
    }));
    uicitest::ConfirmProbe down;
    factory->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&down)));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(factory->getModelCount(), 0U);
        EXPECT_EQ(lamp->getCount(), 1) << "only the test's reference is left";
        lamp->removeObserver(&observer);
        lamp->release();
    }));
    ASSERT_TRUE(bringDown(*factory));
    ASSERT_TRUE(onUi([&] { delete factory; }));
}

TEST_F(SrcPTModels, TheFootControlModelsShowAPositionAndTheKickBack)
{
    UICI::CUIParameters* parameters = nullptr;
    UICSrc::CUICSrcModelFootControlPosition* position = nullptr;
    UICSrc::CUICSrcModelFootControlKickBack* kickBack = nullptr;
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        parameters = new UICI::CUIParameters();
        position = new UICSrc::CUICSrcModelFootControlPosition(parameters);
        kickBack = new UICSrc::CUICSrcModelFootControlKickBack(parameters);
        ASSERT_TRUE(position->create());
        ASSERT_TRUE(kickBack->create());
        kickBack->addObserver(&observer);
    }));
    struct Case {
        std::int32_t reported;
        float value;
        bool text;
        bool kickedBack;
    };
    // The sign separates the two uses of the value: -5 is a kick back, shown as position 0 without
    // a text, while 0 is a real position with a text.
    for (const Case& c : {Case{-5, 0.0F, false, true}, Case{0, 0.0F, true, false}, Case{40, 40.0F, true, false}}) {
        SCOPED_TRACE(c.reported);
        ASSERT_TRUE(onUi([&] {
            // The adapter is told directly on the UI thread, so the models have reacted by the
            // time the checks below run.
            parameters->getParamAdapter(141)->onParameterChanged(uicutiltest::tempParameter(141, c.reported));
            EXPECT_EQ(position->getValue(), c.value);
            EXPECT_EQ(position->getMinimum(), 0.0F);
            EXPECT_EQ(position->getTextProvider() != nullptr, c.text);
            EXPECT_EQ(kickBack->isSelected(), c.kickedBack);
        }));
    }
    // From 0 to 40 the kick back stays unselected but its observer is still told, which gives 3
    // for three reports.
    EXPECT_EQ(observer.count, 3) << "each change of the adapter is passed on";
    ASSERT_TRUE(onUi([&] {
        kickBack->removeObserver(&observer);
        position->terminate();
        kickBack->terminate();
        // Deleted last, since both models were built on it.
        delete parameters;
    }));
}

TEST(SrcDirectionGauge, TheTipPointsAlongTheAngleCounterClockwiseFromTheRight)
{
    // A 41 x 31 client area: centre (20, 15), radius min(41, 31) / 2 - 4 = 11.
    const GkRectangle client(0, 0, 40, 30);
    struct Case {
        std::int32_t angle;
        std::int16_t x;
        std::int16_t y;
    };
    // The y axis points down, so 90 degrees gives y = 15 - 11 = 4 and -90 gives 26. Angles repeat
    // every 360: 270 matches -90 and 450 matches 90. Along x, 0 gives 20 + 11 = 31 and 180 gives
    // 9.
    for (const Case& c :
         {Case{0, 31, 15}, Case{90, 20, 4}, Case{-90, 20, 26}, Case{270, 20, 26}, Case{180, 9, 15}, Case{450, 20, 4}}) {
        SCOPED_TRACE(c.angle);
        const GkPosition tip = UICSrc::CUICSrcModelZRLDirection::CAngleDrawer::tipFor(client, c.angle);
        EXPECT_EQ(tip.x, c.x);
        EXPECT_EQ(tip.y, c.y);
    }
}

} // namespace
