// The context-help model (the page of the control under the resting pointer, then the slow
// scroll with its waits) and the key-LED model.
#include "ui/UICSim/CUISimModelContextHelp.h"
#include "ui/UICSim/CUISimModelKeyLED.h"
#include "ui/UICSim/tests/UicSimTestSupport.h"

#include "io/KICI/CMsgKICActivateLED.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using UICSim::CUISimModelContextHelp;

// Widgets with help pages beside the help panel: A (page "pageA") holds a child without a page,
// B has "pageA" too, C has "pageC".
class SimContextHelp : public uicsimtest::SimFixture {
protected:
    // The base fixture starts first because onUi, the ticks and the bus come from it. Everything
    // that touches the model or widgets then runs inside onUi.
    void SetUp() override
    {
        SimFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            // This flag is static, so its value would carry over from an earlier test in the same
            // process. Clearing it makes the later isAutoScrollArmed checks start from a known
            // state.
            CUISimModelContextHelp::setAutoScrollArmed(false);
            model = new CUISimModelContextHelp;
            // The fixture's own reference keeps the model usable until TearDown, whatever the help
            // panel does with it.
            model->addRef();
            kit = std::make_unique<uicsimtest::PanelKit>(nullptr, 0, 0, 100, 100);
            kit->panel->setHelpPage("pageA");
            // This child covers the point 15, 15 but has no page, so the test's first hit must
            // climb to A to find "pageA".
            kit->panel->Add(new UIF::CUIFPanel(10, 10, 20, 20, 0, 0), true);
            auto* b = new UIF::CUIFPanel(0, 120, 100, 50, 0, 0);
            b->setHelpPage("pageA");
            kit->kit->Manager().Add(b, true);
            auto* c = new UIF::CUIFPanel(120, 120, 100, 50, 0, 0);
            c->setHelpPage("pageC");
            kit->kit->Manager().Add(c, true);
            pointing = std::make_unique<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
        }));
    }
    void TearDown() override
    {
        // EXPECT rather than ASSERT, since a fatal failure would return here and skip the base
        // TearDown. The widgets go before the model's reference, because the help panel in the kit
        // is bound to that model.
        EXPECT_TRUE(onUi([this] {
            pointing.reset();
            kit.reset();
            model->release();
        }));
        SimFixture::TearDown();
    }
    // The help panel bound to the model appears and draws.
    void showHelpPanel()
    {
        // The panel at x 300 lies clear of A, B and C, so it never covers a tested point. Painting
        // matters: the model serves no page until a help panel has drawn.
        ASSERT_TRUE(onUi([this] {
            help = new UIF::CUIFHTMLPanel(300, 0, 150, 100, model, 0, 0);
            kit->kit->Manager().Add(help, true);
            kit->paint();
        }));
    }
    void movePointerTo(std::int32_t x, std::int32_t y)
    {
        ASSERT_TRUE(onUi([&] {
            pointing->send(PDCI::CMsgPDCPointingStateChanged::kMoved, PDCI::CMsgPDCPointingStateChanged::kPrimaryButton,
                           x, y);
        }));
        // Waiting here lets the receivers handle the move before the test advances the clock.
        ASSERT_TRUE(settle());
    }
    std::string page()
    {
        std::string shown;
        // ASSERT cannot be used in a function that returns a value, so a failed call is recorded
        // and the empty string returned.
        EXPECT_TRUE(onUi([&] { shown = model->getCurrentPage(); }));
        return shown;
    }
    float scroll()
    {
        float value = -1.0F;
        // Needs showHelpPanel first, as help is null until then.
        EXPECT_TRUE(onUi([&] { value = help->getScrollModel()->getValue(); }));
        return value;
    }

    CUISimModelContextHelp* model = nullptr;
    UIF::CUIFHTMLPanel* help = nullptr;
    std::unique_ptr<uicsimtest::PanelKit> kit;
    std::unique_ptr<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> pointing;
};

TEST_F(SimContextHelp, ShowsThePageUnderTheRestingPointerThenWaitsScrollsWaitsAtTheEndAndStartsAgain)
{
    movePointerTo(15, 15);
    elapse(1300);
    EXPECT_EQ(page(), "") << "no help panel has drawn yet";

    showHelpPanel();
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getHelpPanel(), help); }));
    // The same point is reported again, and the 600 ms of rest are counted from this message:
    // nothing at 590, the page at 600.
    movePointerTo(15, 15);
    elapse(590);
    EXPECT_EQ(page(), "");
    // elapse rounds down to whole ticks, so a tick longer than 10 ms would make this step advance
    // nothing.
    elapse(10);
    EXPECT_EQ(page(), "pageA") << "the page of the nearest ancestor with one";
    EXPECT_FALSE(CUISimModelContextHelp::isAutoScrollArmed());
    elapse(600);
    EXPECT_TRUE(CUISimModelContextHelp::isAutoScrollArmed()) << "the long wait begins";

    // Another widget of the same page: no reload, so the scrolling goes on.
    ASSERT_TRUE(onUi([&] { help->getScrollModel()->setMaximum(2.0F); }));
    // The point lies in B. The scroll moves after 600 ms of rest, long before the eight-second
    // wait would have ended, so the move cuts that wait short. With the maximum at 2, the next 100
    // ms step reaches the end.
    movePointerTo(50, 140);
    elapse(600);
    EXPECT_FLOAT_EQ(scroll(), 1.0F);
    elapse(100);
    EXPECT_FLOAT_EQ(scroll(), 2.0F) << "the end";
    elapse(3990);
    EXPECT_FLOAT_EQ(scroll(), 2.0F) << "waits four seconds there";
    elapse(10);
    EXPECT_FLOAT_EQ(scroll(), 0.0F) << "back to the top";
    EXPECT_FALSE(CUISimModelContextHelp::isAutoScrollArmed());
    elapse(100);
    EXPECT_TRUE(CUISimModelContextHelp::isAutoScrollArmed());
    elapse(7990);
    EXPECT_FLOAT_EQ(scroll(), 0.0F) << "the eight-second wait";
    elapse(10);
    EXPECT_FLOAT_EQ(scroll(), 1.0F);

    // C has a different page, so the page is replaced and the auto-scroll flag drops again.
    movePointerTo(130, 130);
    elapse(600);
    EXPECT_EQ(page(), "pageC");
    EXPECT_FALSE(CUISimModelContextHelp::isAutoScrollArmed());
}

class SimKeyLed : public uicsimtest::SimFixture {};

TEST_F(SimKeyLed, FollowsItsOwnLedAndNotifiesOnEveryMessageForItButNoOther)
{
    UICSim::CUISimModelKeyLED* led = nullptr;
    std::unique_ptr<KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender> sender;
    // Lives on the test's stack, so it must be removed from the model before the test returns.
    uicsimtest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        led = new UICSim::CUISimModelKeyLED(5);
        led->addRef();
        led->addObserver(&observer);
        sender = std::make_unique<KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender>();
    }));
    struct Step {
        std::int32_t ledId;
        bool on;
        bool selected;
        // The running total since the start, not the count for this step.
        int notifications;
    };
    // The second message for LED 5 repeats "on" and still raises the total from 1 to 2. The
    // message for LED 6 changes neither the state nor the total.
    const Step steps[] = {
        {7, true, false, 0}, {5, true, true, 1}, {5, true, true, 2}, {6, false, true, 2}, {5, false, false, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "LED " << step.ledId << (step.on ? " on" : " off"));
        ASSERT_TRUE(onUi([&] { sender->send(step.ledId, step.on); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(led->isSelected(), step.selected); }));
        EXPECT_EQ(observer.count, step.notifications);
    }
    ASSERT_TRUE(onUi([&] {
        sender.reset();
        led->removeObserver(&observer);
        led->release();
    }));
}

} // namespace
