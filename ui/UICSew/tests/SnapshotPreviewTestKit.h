#pragma once
// For the tests of the pattern and combination previews: combinations of stitches built as the
// sewing side builds them, the combination preview brought up on the real UI thread and fed with
// bus message 27, parameters delivered as the parameter service delivers them, and a headless
// kit to draw into.
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CReadParamSet.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sewpreviewtest {

struct Stitch {
    std::int32_t relX = 0;
    std::int32_t relY = 0;
    bool skip = false;
    bool inRange = true;
    std::int16_t balanceX = 0;
    std::int16_t balanceY = 0;
};

struct Segment {
    std::uint16_t index = 0;
    std::uint16_t repeat = 1;
    std::vector<Stitch> stitches;
};

struct Pattern {
    std::uint16_t index = 0;
    std::uint16_t repeat = 1;
    std::vector<Segment> segments;
    std::vector<PARI::ParameterConstPtr> parameters;
};

inline MMU::CRcPtr<MSBI::CSewCombinationStitches> combinationOf(const std::vector<Pattern>& patterns,
                                                                std::int32_t startX = 0, std::int32_t startY = 0)
{
    MMU::CRcPtr<MSBI::CSewCombinationStitches> combination(new MSBI::CSewCombinationStitches);
    combination->setStartPosition(startX, startY);
    for (const Pattern& pattern : patterns) {
        PARI::CReadParamSet parameters;
        for (const PARI::ParameterConstPtr& parameter : pattern.parameters) {
            parameters.addParameter(parameter);
        }
        auto added = combination->addPattern(pattern.index, pattern.repeat, parameters, "pattern");
        for (const Segment& segment : pattern.segments) {
            auto addedSegment = added->addSegment(segment.index, segment.repeat, "segment");
            for (const Stitch& stitch : segment.stitches) {
                addedSegment->addStitch(stitch.relX, stitch.relY, stitch.balanceX, stitch.balanceY, stitch.skip,
                                        stitch.inRange);
            }
        }
    }
    return combination;
}

// A straight row of stitches down the sewing direction, `step` micrometres apart.
inline Segment straightSegment(std::uint16_t index, int count, std::int32_t step = 1000, std::uint16_t repeat = 1)
{
    Segment segment;
    segment.index = index;
    segment.repeat = repeat;
    for (int i = 0; i < count; ++i) {
        segment.stitches.push_back(Stitch{0, step});
    }
    return segment;
}

// A zigzag: alternately `width` micrometres to the right and back, `step` down each stitch.
inline Segment zigzagSegment(std::uint16_t index, int count, std::int32_t width, std::int32_t step)
{
    Segment segment;
    segment.index = index;
    for (int i = 0; i < count; ++i) {
        segment.stitches.push_back(Stitch{i % 2 == 0 ? width : -width, step});
    }
    return segment;
}

inline Pattern patternOf(std::uint16_t index, std::vector<Segment> segments, std::int32_t type = 4)
{
    Pattern pattern;
    pattern.index = index;
    pattern.segments = std::move(segments);
    pattern.parameters.push_back(uicutiltest::tempParameter<std::int32_t>(59, type));
    return pattern;
}

// The combination preview brought up on the real UI thread with the test bus.
class PreviewFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = false;
        ASSERT_TRUE(onUi([this] { combination = new UICSew::CUICSewStitchSnapshotCombination(nullptr); }));
        ASSERT_TRUE(bringUp(*combination));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            for (UIF::CUIFPanel* panel : panels) {
                delete panel;
            }
            panels.clear();
        }));
        ASSERT_TRUE(bringDown(*combination));
        ASSERT_TRUE(onUi([this] {
            delete combination;
            kit.reset();
        }));
        // The parameters the tests set stay in the process-wide cache: clear them.
        for (std::uint16_t id : touched) {
            deliver(uicutiltest::nullParameter(id));
        }
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = false;
        UICSew::CUICSewStitchSnapshot::setStitchWidthRange(5500);
        uicutiltest::ModelFixture::TearDown();
    }

    void send(const std::vector<Pattern>& patterns, bool complete = true, std::int32_t startX = 0,
              std::int32_t startY = 0)
    {
        MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches = combinationOf(patterns, startX, startY);
        bus.sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, complete));
        ASSERT_TRUE(settle());
    }

    void deliver(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    template <class Value>
    void setParameter(std::uint16_t id, Value value)
    {
        touched.push_back(id);
        deliver(uicutiltest::tempParameter(id, value));
    }

    // A panel of the headless kit bound to the model (the kit is made on first use).
    UIF::CUIFPanel* panel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                          std::uint16_t style, UIF::CUIFPresentationModel* model = nullptr)
    {
        UIF::CUIFPanel* made = nullptr;
        EXPECT_TRUE(onUi([&] {
            if (kit == nullptr) {
                kit = std::make_unique<gktest::KitSession>();
            }
            made = new UIF::CUIFPanel(x, y, width, height, model != nullptr ? model : combination, 0, style);
            kit->Manager().Add(made, false);
            panels.push_back(made);
        }));
        return made;
    }

    // What the work draws into the widget's area, on a white screen.
    template <class Work>
    gktest::Picture drawn(UIF::CUIFPanel* widget, Work work)
    {
        gktest::Picture picture;
        EXPECT_TRUE(onUi([&] {
            widget->Invalidate(widget->RealRect());
            widget->BeginDraw();
            widget->DrawRectangle(widget->RealRect(), GkDrawColor(0xFFFFFF, 0xFFFFFF, GkDrawColor::kFill), 0);
            work();
            widget->EndDraw();
            picture = kit->Shown();
        }));
        return picture;
    }

    UICSew::CUICSewStitchSnapshotCombination* combination = nullptr;
    std::unique_ptr<gktest::KitSession> kit;
    std::vector<UIF::CUIFPanel*> panels;
    std::vector<std::uint16_t> touched;
};

// Pixels of the colour in the rectangle (edges included).
inline int countColour(const gktest::Picture& picture, const GkRectangle& area, std::uint32_t colour)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            count += picture.At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace sewpreviewtest
