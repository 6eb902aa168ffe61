// The fader on a headless kit driven tick by tick: the eased paths (a duration under one tick
// included), a target slid in and out one point per tick, the exit action, targets not shown or
// inside a widget moving as a picture, the snapshot a wide target is drawn from while it moves,
// and the value model that holds a change back until its fader has finished.
#include "ui/UIF/widgets/CUIFFader.h"

#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using UIF::CUIFFader;
using uiftest::Held;
using uiftest::TestWidget;

// The top byte is zero, so a snapshot pixel can be masked with 0x00FFFFFF before it is compared
// with this value.
constexpr std::uint32_t kFaderFill = 0x00336699;

// Counts its runs and keeps the last sender.
class FaderExitLog : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget* sender) override
    {
        ++runs;
        lastSender = sender;
    }
    int runs = 0;
    UIF::CUIFWidget* lastSender = nullptr;
};

// Counts notifications without looking at what changed, so a test reads from the total whether a
// call on the model was passed on or swallowed.
class FaderModelWatch : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++changes; }
    int changes = 0;
};

class Fader : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        // The kit is created after the base has set up its services and is dropped before they are
        // torn down. Left to the destructor of m_kit, it would go only after the base's TearDown.
        m_kit = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        m_kit.reset();
        uiftest::ServicesTest::TearDown();
    }

    // A target on the screen, filled with one colour.
    TestWidget* shownTarget(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height)
    {
        // The test keeps the raw pointer. Loops that show one target per case take it out of the
        // manager and delete it themselves, so that the next case starts without it.
        auto* target = new TestWidget(x, y, width, height);
        target->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->fillColor().setRgbValue(kFaderFill).setHasValue(true);
        m_kit->Manager().Add(target, true);
        return target;
    }

    // Delivers what the queue holds, as the UI thread would.
    void serve()
    {
        GkMessageQueue& queue = m_kit->Queue();
        GkMessage message;
        // The count is read again after each delivery, so messages that a handler posts are served
        // in the same call. A handler that always posts another would keep this loop from ending.
        while (queue.PendingCount() != 0) {
            queue.Receive(message);
            // A message without a target is taken from the queue and dropped.
            if (message.target != nullptr) {
                message.target->Message(message);
            }
        }
    }

    // Kit ticks of 50 ms, each followed by delivery.
    void ticks(int count)
    {
        // Serving after each single tick keeps two ticks from waiting in the queue together. The
        // tests rely on this when they count one path point per tick: a 500 ms fade needs
        // ticks(10).
        for (int i = 0; i < count; ++i) {
            m_kit->Queue().TimerTick();
            serve();
        }
    }

    std::unique_ptr<gktest::KitSession> m_kit;
};

// Keeps only x, which is enough for cases whose offset has no y part; y is not checked here.
std::vector<std::int32_t> faderPathX(const CUIFFader& fader)
{
    std::vector<std::int32_t> xs;
    for (const CUIFFader::Point& point : fader.getPath()) {
        xs.push_back(point.x);
    }
    return xs;
}

TEST_F(Fader, thePathTakesOnePointPerTickAlongTheEasingCurve)
{
    struct Case {
        const char* what;
        // Direction 1 runs from (0, 0) to the offset, direction 0 from the offset back to (0, 0).
        std::int32_t direction, easing, durationMs;
        std::vector<std::int32_t> xs; // offset (100, 0)
    };
    // A duration gives one step per 50 ms plus the starting point, so 500 ms gives 11 points.
    // Fractions are cut off: cubic in at 2 of 5 steps is 0.4 * 0.4 * 0.4 * 100 = 6.4, which
    // becomes 6. Exponential out reaches 1 - 1/1024 at its last step, which becomes 99, so the
    // exact end is added as one more point.
    const Case cases[] = {
        {"linear out", 1, 0, 500, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"linear in starts at the offset", 0, 0, 500, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
        {"quadratic in-out is half way at half time", 1, 4, 500, {0, 2, 8, 18, 32, 50, 68, 82, 92, 98, 100}},
        {"quadratic out", 1, 2, 250, {0, 36, 64, 84, 96, 100}},
        {"cubic in", 1, 6, 250, {0, 0, 6, 21, 51, 100}},
        {"exponential out; its last point is not the end, which follows", 1, 11, 250, {0, 75, 93, 98, 99, 99, 100}},
        {"easing 1 is exponential out", 1, 1, 250, {0, 75, 93, 98, 99, 99, 100}},
        {"an unknown easing stays at (0, 0) and then jumps", 1, 99, 100, {0, 0, 0, 100}},
        {"under one tick: one step", 1, 0, 30, {0, 100}},
        {"no time at all: one step", 0, 4, 0, {100, 0}},
        {"a negative duration: one step", 1, 0, -100, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<CUIFFader> fader(c.direction, 0, 0, 100, 0, c.easing, c.durationMs, nullptr, nullptr);
        // prepare() alone computes the path, so this test needs no run(), delivery or tick.
        fader->prepare();
        EXPECT_EQ(faderPathX(*fader.get()), c.xs);
        fader->reset();
        EXPECT_TRUE(fader->getPath().empty());
    }
}

TEST_F(Fader, aTargetSlidesOutOnePointPerTickAndTheExitActionRunsAtTheEnd)
{
    TestWidget* target = shownTarget(100, 50, 40, 20);
    Held<FaderExitLog> exit;
    Held<CUIFFader> fader(target, 1, 100, 0, 0, 500, exit.get(), CUIFFader::kSnapshotAuto);
    fader->run(nullptr);
    EXPECT_FALSE(fader->isRunning()) << "it starts when the kit delivers its message";
    serve();
    EXPECT_TRUE(fader->isRunning());
    // The start itself moves nothing on the way out, because the first path point is (0, 0).
    EXPECT_EQ(target->RealRect().left, 100);
    std::vector<int> lefts;
    // 500 ms at 50 ms a tick is ten steps of 10 pixels, so the first tick gives 110 and the tenth
    // 200. The exit action has to have run by that tenth tick, not one later.
    for (int i = 0; i < 10; ++i) {
        ticks(1);
        lefts.push_back(target->RealRect().left);
    }
    EXPECT_EQ(lefts, (std::vector<int>{110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
    EXPECT_EQ(target->RealRect().top, 50);
    EXPECT_EQ(target->RealRect().Width(), 40);
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(exit->runs, 1);
    EXPECT_EQ(exit->lastSender, target);
    // A finished fader leaves no timer registered, and the extra ticks below show that the exit
    // action is not repeated.
    EXPECT_EQ(m_kit->Queue().TimerCount(), 0);
    EXPECT_EQ(target->getBitmap(), nullptr);
    ticks(3);
    EXPECT_EQ(exit->runs, 1);

    // The place on the screen follows: the target's colour stands where it went.
    m_kit->Manager().Invalidate(m_kit->Manager().RealRect());
    m_kit->Manager().Draw();
    // The target now covers x 200 to 239 and y 50 to 69, so (220, 60) is its middle and lies
    // outside the place it started from.
    EXPECT_EQ(m_kit->Shown().At(220, 60), kFaderFill);
}

TEST_F(Fader, slidingInJumpsToTheOffsetAndComesBackToItsPlace)
{
    struct Case {
        const char* what;
        std::int32_t easing;
        // With 0 ticks only the start message has been delivered, and that alone already puts the
        // target at 100 - 100 = 0.
        int ticksBeforeCheck;
        int leftThen; // the target starts at 100, offset (-100, 0)
    };
    const Case cases[] = {
        {"the first point is the whole offset", 0, 0, 0},
        {"linear, half way", 0, 5, 50},
        {"quadratic in-out, half way after five of ten steps", 4, 5, 50},
        {"at the end it is back", 4, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWidget* target = shownTarget(100, 50, 40, 20);
        Held<FaderExitLog> exit;
        Held<CUIFFader> fader(target, 0, -100, 0, c.easing, 500, exit.get(), CUIFFader::kSnapshotNever);
        fader->run(nullptr);
        serve();
        ticks(c.ticksBeforeCheck);
        EXPECT_EQ(target->RealRect().left, c.leftThen);
        // The fade takes ten ticks, so in the cases checked earlier the exit action must not have
        // run yet.
        EXPECT_EQ(exit->runs, c.ticksBeforeCheck == 10 ? 1 : 0);
        m_kit->Manager().Remove(target, false);
        delete target;
    }
}

TEST_F(Fader, aTargetNotShownIsNotMovedAndTheExitActionRunsAtOnce)
{
    // One with an invisible model, one never put on the screen.
    TestWidget* hidden = shownTarget(100, 50, 40, 20);
    // Lives on the stack and is not handed to the manager, which is what makes it a target that is
    // not on the screen.
    TestWidget unshown(100, 50, 40, 20);
    TestWidget* targets[] = {hidden, &unshown};
    for (TestWidget* target : targets) {
        SCOPED_TRACE(target == hidden ? "invisible model" : "not on the screen");
        if (target == hidden) {
            target->model()->setVisible(false);
        }
        const GkRectangle before = target->RealRect();
        Held<FaderExitLog> exit;
        Held<CUIFFader> fader(target, 1, 100, 0, 0, 500, exit.get(), CUIFFader::kSnapshotNever);
        fader->run(nullptr);
        serve();
        // No tick has been given yet: delivering the start message is enough to run the exit
        // action, and no timer is left behind.
        EXPECT_EQ(exit->runs, 1);
        EXPECT_EQ(exit->lastSender, target);
        EXPECT_FALSE(fader->isRunning());
        EXPECT_EQ(m_kit->Queue().TimerCount(), 0);
        ticks(2);
        EXPECT_EQ(target->RealRect().left, before.left);
    }
}

TEST_F(Fader, aTargetInsideAWidgetMovingAsAPictureStaysPut)
{
    TestWidget* parent = shownTarget(0, 0, 300, 100);
    auto* target = new TestWidget(10, 10, 40, 20);
    parent->Add(target, false);
    std::vector<std::uint32_t> pixels(4, 0);
    GkBitmap picture;
    picture.bitsPerPixel = 32;
    picture.flags = GkBitmap::kForeignPixels;
    picture.width = 2;
    picture.height = 2;
    // The bitmap points into the vector, so the vector has to stay alive and keep its size while
    // the parent uses the picture.
    picture.data = pixels.data();
    // Having a bitmap set is what makes the parent count as moving as a picture; the target inside
    // it has none of its own.
    parent->setBitmap(&picture);

    Held<FaderExitLog> exit;
    Held<CUIFFader> fader(target, 1, 50, 0, 0, 100, exit.get(), CUIFFader::kSnapshotNever);
    fader->run(nullptr);
    serve();
    // The fade needs two ticks, so after three the target has stayed put for another reason than
    // lack of time.
    ticks(3);
    EXPECT_EQ(target->RealRect().left, 10);
    EXPECT_FALSE(fader->isRunning());
    // Unlike a target that is not shown, this one ends its fader without the exit action.
    EXPECT_EQ(exit->runs, 0);

    // Once the parent is drawn as itself again the target moves.
    parent->setBitmap(nullptr);
    // The same fader can be run again. Two steps of 25 pixels take the target from 10 to 60, and
    // the one exit run counted belongs to this second attempt.
    fader->run(nullptr);
    serve();
    ticks(2);
    EXPECT_EQ(target->RealRect().left, 60);
    EXPECT_EQ(exit->runs, 1);
}

TEST_F(Fader, aWideTargetSlidingInIsDrawnFromASnapshotWhileItMoves)
{
    struct Case {
        const char* what;
        std::uint16_t width;
        std::int32_t direction;
        std::int32_t mode;
        bool snapshot;
    };
    // The automatic mode needs both conditions: a width above 200, where 200 itself is not enough,
    // and direction 0. The other two modes ignore width and direction.
    const Case cases[] = {
        {"automatic, wide, in", 201, 0, CUIFFader::kSnapshotAuto, true},
        {"automatic, 200 wide, in", 200, 0, CUIFFader::kSnapshotAuto, false},
        {"automatic, wide, out", 201, 1, CUIFFader::kSnapshotAuto, false},
        {"always", 50, 1, CUIFFader::kSnapshotAlways, true},
        {"never", 300, 0, CUIFFader::kSnapshotNever, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWidget* target = shownTarget(20, 100, c.width, 30);
        Held<CUIFFader> fader(target, c.direction, 0, 40, 0, 200, nullptr, c.mode);
        fader->run(nullptr);
        serve();
        // One of four steps, so the target is in the middle of its move when the picture is
        // checked.
        ticks(1);
        ASSERT_EQ(target->getBitmap() != nullptr, c.snapshot);
        if (c.snapshot) {
            // The picture is the target as drawn: its size and its colour.
            EXPECT_EQ(target->getBitmap()->width, c.width);
            EXPECT_EQ(target->getBitmap()->height, 30);
            EXPECT_EQ(static_cast<const std::uint32_t*>(target->getBitmap()->data)[0] & 0x00FFFFFFU, kFaderFill);
            // Read after the snapshot exists, so drawing done to make it is not counted. The
            // forced redraw below must then leave the count unchanged.
            const int bodies = target->bodies;
            m_kit->Manager().Invalidate(target->ClipRect());
            m_kit->Manager().Draw();
            EXPECT_EQ(target->bodies, bodies) << "drawn from the picture alone";
        }
        // Three steps are left, so five ticks finish the move with two to spare.
        ticks(5);
        EXPECT_FALSE(fader->isRunning());
        EXPECT_EQ(target->getBitmap(), nullptr);
        EXPECT_EQ(target->RealRect().top, c.direction == 0 ? 100 : 140);
        m_kit->Manager().Remove(target, false);
        delete target;
    }
}

TEST_F(Fader, aFaderStoppedHalfwayLeavesNoPictureBehind)
{
    TestWidget* target = shownTarget(20, 100, 60, 30);
    auto* fader = new CUIFFader(target, 1, 0, 40, 0, 500, nullptr, CUIFFader::kSnapshotAlways);
    // The test holds its own reference by hand, so that release() below can end the fader in
    // mid-move while the target is still there to be checked.
    fader->addRef();
    fader->run(nullptr);
    serve();
    ticks(2);
    ASSERT_NE(target->getBitmap(), nullptr);
    // Two of ten steps are done, so reset() meets a running fader and has to take the picture off
    // the target itself.
    fader->reset();
    EXPECT_EQ(target->getBitmap(), nullptr);
    EXPECT_FALSE(fader->isRunning());

    fader->run(nullptr);
    serve();
    ticks(2);
    ASSERT_NE(target->getBitmap(), nullptr);
    fader->release();
    EXPECT_EQ(target->getBitmap(), nullptr);
    // Nothing of it is left in the queue either.
    ticks(2);
}

TEST_F(Fader, theValueModelTakesANewValueWhenItsFaderHasFinished)
{
    Held<UIF::CUIFDefaultValueModel> inner;
    Held<CUIFFader::CModel> model(inner.get());
    FaderModelWatch watch;
    model->addObserver(&watch);

    // Without a fader a value is taken at once.
    model->setValue(0.25F);
    EXPECT_EQ(inner->getValue(), 0.25F);
    EXPECT_EQ(watch.changes, 1);

    Held<FaderExitLog> ignored;
    auto* fader = new CUIFFader(1, 0, 0, 10, 0, 0, 250, nullptr, ignored.get());
    {
        // The inner scope drops the registration before the count is read. A count of 1 then means
        // that the model is the fader's only holder.
        Held<CUIFFader::CModel::CActionRegisterExitValueFader> registration(model.get(), fader);
        registration->run(nullptr);
    }
    EXPECT_EQ(model->getFader(), fader);
    EXPECT_EQ(fader->getCount(), 1);

    model->setValue(0.75F);
    serve();
    EXPECT_TRUE(fader->isRunning());
    // 250 ms is five ticks. After four the fader still runs and the new value is still waiting.
    ticks(4);
    EXPECT_EQ(model->getValue(), 0.25F) << "held back while the fader runs";
    // The old value again changes nothing and does not restart the fader.
    model->setValue(0.25F);
    // An empty queue shows that no new start message was posted. The fifth tick then still
    // delivers 0.75, so setting the old value did not cancel the waiting one either.
    EXPECT_EQ(m_kit->Queue().PendingCount(), 0U);
    ticks(1);
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(model->getValue(), 0.75F);
    EXPECT_EQ(inner->getValue(), 0.75F);
    // One change for 0.25, taken at once, and one for 0.75 when the fader ended; holding the value
    // back was not reported.
    EXPECT_EQ(watch.changes, 2);
    EXPECT_EQ(ignored->runs, 0) << "the fader's exit action became the apply action";

    // The value it has now changes nothing either.
    model->setValue(0.75F);
    serve();
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(watch.changes, 2);

    // The range is the inner model's; its changes reach the observers.
    model->setMaximum(5.0F);
    EXPECT_EQ(inner->getMaximum(), 5.0F);
    // Set on the inner model directly, so the notification has to come through the outer one. With
    // setMaximum() that brings the total from 2 to 4.
    inner->setDefaultValue(1.0F);
    EXPECT_EQ(model->getDefaultValue(), 1.0F);
    EXPECT_EQ(watch.changes, 4);
    // The watch is declared after the model and so is destroyed before it; it has to be removed
    // while it still exists.
    model->removeObserver(&watch);

    // A model of its own when none is given.
    Held<CUIFFader::CModel> own(nullptr);
    ASSERT_NE(own->getInner(), nullptr);
    own->setValue(0.5F);
    EXPECT_EQ(own->getValue(), 0.5F);
}

TEST_F(Fader, missingPartsAreProgrammingErrors)
{
    // EXPECT_EXIT runs its statement in a child process, so the assertion ends that process and
    // the test goes on.
    EXPECT_EXIT({ CUIFFader fader(nullptr, 1, 10, 0, 0, 500, nullptr, CUIFFader::kSnapshotAuto); },
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt("CUIFFader", 43));
    // The fader is given here, so only the missing model can end the process. 795 here and 796
    // below tell the two checks apart.
    EXPECT_EXIT(
        {
            auto* fader = new CUIFFader(1, 0, 0, 10, 0, 0, 500, nullptr, nullptr);
            CUIFFader::CModel::CActionRegisterExitValueFader registration(nullptr, fader);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt("CUIFFader", 795));
    // A CModel built on a null inner model is valid, as the test above shows, so only the missing
    // fader can end this process.
    EXPECT_EXIT(
        {
            CUIFFader::CModel model(nullptr);
            CUIFFader::CModel::CActionRegisterExitValueFader registration(&model, nullptr);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt("CUIFFader", 796));
}

} // namespace
