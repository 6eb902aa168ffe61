// The combination preview fed with bus message 27 on the UI thread: its list across complete and
// partial messages, the removal of patterns, the choice of all patterns, hits of the pen on the
// patterns, pen moves as offset requests, the strip's scrolling and the parameters it follows.
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/tests/SnapshotPreviewTestKit.h"

#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using sewpreviewtest::Pattern;
using UICSew::CUICSewStitchSnapshot;
using UICSew::CUICSewStitchSnapshotCombination;

// Notes the removals the preview asks the sewing side for.
class CombinationRemovals : public MSBI::CMsgHandler {
public:
    CombinationRemovals() { setAccepted(MSBI::CMsgSewRemovePatternFromCombination::kId, true); }
    const char* getHandlerName() const override { return "CombinationRemovals"; }
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        last.store(static_cast<const MSBI::CMsgSewRemovePatternFromCombination&>(message).getPatternIndex());
        ++count;
    }
    std::atomic<int> count{0};
    std::atomic<std::int32_t> last{-99};
};

class SnapshotCombination : public sewpreviewtest::PreviewFixture {
protected:
    // Patterns 0 to count - 1, each a straight seam of two 1 mm stitches.
    void sendStraight(int count)
    {
        std::vector<Pattern> patterns;
        for (int i = 0; i < count; ++i) {
            patterns.push_back(
                sewpreviewtest::patternOf(static_cast<std::uint16_t>(i), {sewpreviewtest::straightSegment(0, 2)}));
        }
        send(patterns);
    }
    void select(float value)
    {
        ASSERT_TRUE(onUi([&] { combination->setValue(value); }));
        ASSERT_TRUE(settle());
    }
    std::vector<std::int32_t> indices()
    {
        std::vector<std::int32_t> listed;
        EXPECT_TRUE(onUi([&] {
            for (std::size_t i = 0; i < combination->getPatternCount(); ++i) {
                listed.push_back(combination->patternAt(static_cast<std::int32_t>(i))->getPatternIndex());
            }
        }));
        return listed;
    }
    // Records the change requests of the ids, made and dropped on the UI thread.
    void recordRequests(std::initializer_list<std::uint16_t> ids)
    {
        ASSERT_TRUE(onUi([&] { requests = std::make_unique<uicutiltest::ChangeRequests>(ids); }));
    }
    std::vector<std::string> takeRequests()
    {
        EXPECT_TRUE(settle());
        std::vector<std::string> taken = requests->requests();
        EXPECT_TRUE(onUi([&] { requests.reset(); }));
        return taken;
    }
    // The pixel of a stitch point in the widget as the preview maps it for a touch.
    void pixelOf(UIF::CUIFWidget* widget, std::int32_t x, std::int32_t y, std::int16_t& px, std::int16_t& py)
    {
        ASSERT_TRUE(onUi([&] {
            UICSew::CUICSewStitchMapping mapping;
            combination->computeMapping(widget, mapping);
            mapping.transform(x, y);
        }));
        px = static_cast<std::int16_t>(x);
        py = static_cast<std::int16_t>(y);
    }
    void touch(UIF::CUIFWidget* widget, std::int16_t x, std::int16_t y)
    {
        ASSERT_TRUE(onUi([&] {
            UIF::IUIFActionPosCB* action = combination->createActionSelectPattern();
            action->addRef();
            action->run(widget, x, y);
            action->release();
        }));
        ASSERT_TRUE(settle());
    }

    std::unique_ptr<uicutiltest::ChangeRequests> requests;
};

TEST_F(SnapshotCombination, ACompleteMessageReplacesTheListAPartialOneUpdatesAndAppends)
{
    sendStraight(3);
    EXPECT_EQ(indices(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(combination->getMaximum(), 2.0f);
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(onUi([&] { combination->findPattern(2)->getOrigin(x, y); }));
    EXPECT_EQ(y, 4000) << "each pattern starts where the previous one ends";

    Pattern longer = sewpreviewtest::patternOf(1, {sewpreviewtest::straightSegment(0, 5)});
    send({longer, sewpreviewtest::patternOf(9, {sewpreviewtest::straightSegment(0, 1)})}, false, 0, 100);
    EXPECT_EQ(indices(), (std::vector<std::int32_t>{0, 1, 2, 9}));
    ASSERT_TRUE(onUi([&] { combination->findPattern(2)->getOrigin(x, y); }));
    EXPECT_EQ(y, 100 + 2000 + 5000) << "the layout follows the updated pattern and the new start";

    send({sewpreviewtest::patternOf(4, {sewpreviewtest::straightSegment(0, 1)})});
    EXPECT_EQ(indices(), std::vector<std::int32_t>{4});

    select(0.0f);
    send({});
    EXPECT_TRUE(indices().empty());
    EXPECT_EQ(combination->getValue(), -1.0f);
    EXPECT_FALSE(combination->isAllSelected());
}

TEST_F(SnapshotCombination, RemovingAPatternMovesTheSelectionAndTellsTheSewingSide)
{
    struct Case {
        std::int32_t remove;
        std::int32_t selected;
        std::int32_t after;
        std::size_t left;
        bool sent;
    };
    const Case cases[] = {
        {2, 4, 3, 4, true}, {4, 4, 3, 4, true},  {3, 1, 1, 4, true},
        {1, 1, 1, 4, true}, {-1, 3, 0, 0, true}, {7, 2, 2, 5, false},
    };
    CombinationRemovals removals;
    bus.subscribeMsgHandler(&removals, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("remove " + std::to_string(c.remove) + " while " + std::to_string(c.selected) + " is selected");
        sendStraight(5);
        select(static_cast<float>(c.selected));
        const int before = removals.count.load();
        ASSERT_TRUE(onUi([&] { combination->removePattern(c.remove); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(combination->getValue(), static_cast<float>(c.after));
        EXPECT_EQ(combination->getPatternCount(), c.left);
        EXPECT_EQ(removals.count.load() - before, c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(removals.last.load(), c.remove);
        }
    }
    sendStraight(1);
    select(0.0f);
    ASSERT_TRUE(onUi([&] { combination->removePattern(0); }));
    EXPECT_EQ(combination->getPatternCount(), 0u) << "the only pattern goes: the list is cleared";
    EXPECT_EQ(combination->getValue(), 0.0f);
    bus.unsubscribeMsgHandler(&removals);
}

TEST_F(SnapshotCombination, PositionMinusOneChoosesAllPatternsAndAPositionPastTheEndTheLast)
{
    sendStraight(5);
    select(3.0f);
    UIF::CUIFValueModel* position = combination->getModelPatternPosition();
    EXPECT_EQ(position->getMinimum(), -1.0f);
    recordRequests({CUICSewStitchSnapshotCombination::kElementPatternIndex});
    ASSERT_TRUE(onUi([&] { position->setValue(-1.0f); }));
    EXPECT_EQ(combination->getValue(), 0.0f);
    EXPECT_TRUE(combination->isAllSelected());
    EXPECT_EQ(position->getValue(), -1.0f);
    EXPECT_EQ(takeRequests(), std::vector<std::string>{"69=0"});

    recordRequests({CUICSewStitchSnapshotCombination::kElementPatternIndex});
    select(9.0f);
    select(9.0f);
    EXPECT_EQ(combination->getValue(), 4.0f);
    EXPECT_FALSE(combination->isAllSelected());
    EXPECT_EQ(position->getValue(), 4.0f);
    EXPECT_EQ(takeRequests(), std::vector<std::string>{"69=4"}) << "the same position again sends nothing";

    setParameter<std::int32_t>(CUICSewStitchSnapshotCombination::kElementPatternIndex, 2);
    EXPECT_EQ(combination->getValue(), 2.0f);
    deliver(uicutiltest::nullParameter(CUICSewStitchSnapshotCombination::kElementPatternIndex));
    EXPECT_EQ(combination->getValue(), -1.0f) << "the pattern index without a value means none";
}

TEST_F(SnapshotCombination, AStraightSeamIsHitWithinTwoTenthsOfAMillimetreAndIconPatternsOnlyInTheStrip)
{
    // Two straight seams one below the other, then a zigzag icon pattern.
    std::vector<Pattern> patterns = {
        sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 4)}),
        sewpreviewtest::patternOf(1, {sewpreviewtest::straightSegment(0, 4)}),
        sewpreviewtest::patternOf(2, {sewpreviewtest::zigzagSegment(0, 4, 2000, 1000)}, 31),
    };
    send(patterns);
    select(0.0f);
    // 110 pixels across the 5.5 mm needle range: 50 micrometres a pixel.
    UIF::CUIFPanel* widget = panel(0, 0, 120, 270, 0);
    UIF::CUIFPanel* strip = panel(130, 0, 120, 270, CUICSewStitchSnapshot::STYLE_STRIP);
    std::int16_t x = 0;
    std::int16_t y = 0;
    pixelOf(widget, 0, 6000, x, y); // inside the second seam
    struct Case {
        std::int16_t dx;
        float selected;
    };
    for (const Case& c : {Case{3, 1.0f}, Case{-3, 1.0f}, Case{5, 0.0f}, Case{-5, 0.0f}}) {
        SCOPED_TRACE("pen " + std::to_string(c.dx) + " pixels beside the seam");
        select(0.0f);
        touch(widget, static_cast<std::int16_t>(x + c.dx), y);
        EXPECT_EQ(combination->getValue(), c.selected);
    }

    pixelOf(widget, 1000, 9500, x, y); // inside the icon pattern's zigzag
    touch(widget, x, y);
    EXPECT_EQ(combination->getValue(), 0.0f) << "an icon pattern is not hit outside the strip";
    pixelOf(strip, 1000, 9500, x, y);
    touch(strip, x, y);
    EXPECT_EQ(combination->getValue(), 2.0f);
}

TEST_F(SnapshotCombination, APenMoveAsksForTheOffsetByWhichThePenMovedInMicrometres)
{
    sendStraight(2);
    setParameter<std::int32_t>(CUICSewStitchSnapshotCombination::kChangePatternOffsetX, 500);
    UIF::CUIFPanel* widget = panel(0, 0, 120, 270, 0);
    std::int16_t x = 0;
    std::int16_t y = 0;
    pixelOf(widget, 0, 1000, x, y);
    touch(widget, x, y);
    recordRequests({CUICSewStitchSnapshotCombination::kChangePatternOffsetX,
                    CUICSewStitchSnapshotCombination::kChangePatternOffsetY});
    // 24 pixels of 50 micrometres to the right.
    ASSERT_TRUE(onUi([&] { combination->movePattern(widget, static_cast<std::int16_t>(x + 24), y); }));
    EXPECT_EQ(takeRequests(), std::vector<std::string>{"382=1700"});

    recordRequests({CUICSewStitchSnapshotCombination::kChangePatternOffsetX,
                    CUICSewStitchSnapshotCombination::kChangePatternOffsetY});
    ASSERT_TRUE(onUi([&] { combination->movePattern(widget, static_cast<std::int16_t>(x + 24), y + 2); }));
    EXPECT_EQ(takeRequests().size(), 1u) << "relative to the last move: only Y moved";
}

TEST_F(SnapshotCombination, TheStripScrollsWhilePressedAndAShortPointerVectorLeavesThePointerStitch)
{
    sendStraight(1);
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        combination->UIF::CUIFValueModel::addObserver(&observer);
        UIF::IUIFActionPosCB* scroll = combination->createActionMoveCombi();
        scroll->addRef();
        scroll->run(nullptr, UIF::CUIFPenPosition(3, 7, 10, 10, true));
        scroll->run(nullptr, UIF::CUIFPenPosition(0, -2, 10, 10, true));
        scroll->run(nullptr, UIF::CUIFPenPosition(0, 40, 10, 10, false));
        scroll->release();
    }));
    EXPECT_EQ(combination->getScrollY(), 5);
    EXPECT_EQ(observer.count, 2);

    setParameter(CUICSewStitchSnapshotCombination::kElementPointerIndex, std::vector<std::int32_t>{0, 0, 5});
    EXPECT_EQ(combination->getPointerStitch(), 5);
    setParameter(CUICSewStitchSnapshotCombination::kElementPointerIndex, std::vector<std::int32_t>{1, 9});
    EXPECT_EQ(combination->getPointerStitch(), 5);
    ASSERT_TRUE(onUi([&] { combination->UIF::CUIFValueModel::removeObserver(&observer); }));
}

TEST_F(SnapshotCombination, TheStitchWidthRangeFollowsTheNarrowerOfMachineAndPresserFoot)
{
    struct Case {
        float machineMin;
        float machineMax;
        double foot;
        std::int32_t range;
    };
    const Case cases[] = {
        {-2.0f, 2.0f, 9.0, 5500}, {-3.5f, 3.5f, 9.0, 9000}, {-4.75f, 4.75f, 12.0, 11000}, {0.0f, 0.5f, 12.0, 5500}};
    for (const Case& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machineMax - c.machineMin) + " foot " + std::to_string(c.foot));
        PARI::ParameterPtr machine(new PARI::CParameter(
            CUICSewStitchSnapshotCombination::kMachineRangeX, PARI::VariantPtr(new PARI::CVariant(0.0f)),
            PARI::VariantPtr(new PARI::CVariant(c.machineMin)), PARI::VariantPtr(new PARI::CVariant(c.machineMax))));
        touched.push_back(CUICSewStitchSnapshotCombination::kMachineRangeX);
        deliver(PARI::ParameterConstPtr(machine));
        setParameter(CUICSewStitchSnapshotCombination::kPresserFootWidthRange, std::vector<double>{0.0, c.foot});
        EXPECT_EQ(CUICSewStitchSnapshot::getStitchWidthRange(), c.range);
    }
}

} // namespace
