#pragma once
// For the tests of the stitch previews: the UI fixture (framework, real UI thread, test bus) with
// a headless GUI kit, parameter reports delivered on the UI thread, combinations built as the
// sewing side sends them (bus message 27), and a preview over such a combination that draws its
// stitch points as lines in the stitch colour.
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CReadParamSet.h"
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace uicsewtest {

// Steps (rel x, rel y) of the stitches of one segment, in micrometres.
using SewSteps = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A combination of patterns, each a list of segments, as the sewing side fills it.
inline MMU::CRcPtr<MSBI::CSewCombinationStitches> sewCombination(const std::vector<std::vector<SewSteps>>& patterns,
                                                                 std::int32_t startX = 0, std::int32_t startY = 0)
{
    MMU::CRcPtr<MSBI::CSewCombinationStitches> combination(new MSBI::CSewCombinationStitches);
    combination->setStartPosition(startX, startY);
    std::uint16_t number = 1;
    for (const std::vector<SewSteps>& segments : patterns) {
        auto pattern = combination->addPattern(number++, 1, PARI::CReadParamSet(), "pattern");
        std::uint16_t index = 0;
        for (const SewSteps& steps : segments) {
            auto segment = pattern->addSegment(index++, 1, "segment");
            for (const auto& step : steps) {
                segment->addStitch(step.first, step.second, 0, 0, false, true);
            }
        }
    }
    combination->setPatternCount(static_cast<std::int32_t>(patterns.size()));
    return combination;
}

// A preview of the stitches of a bus-27 message: the points of each pattern from the start
// position on, drawn as lines in the stitch colour. Counts its drawings.
class SewTestSnapshot : public UICSew::CUICSewStitchSnapshot {
public:
    struct Point {
        std::int32_t x;
        std::int32_t y;
    };

    void take(const MSBI::CMsgSewStitchSnapShot& message)
    {
        patterns.clear();
        const MMU::CRcPtr<MSBI::CSewCombinationStitches> combination = message.getStitches();
        std::int32_t x = 0;
        std::int32_t y = 0;
        combination->getStartPosition(x, y);
        MSBI::CSewCombinationStitches::PatternIterator patternAt = 0;
        MSBI::CSewCombinationStitches::PatternPtr pattern;
        combination->getFirstPattern(patternAt);
        while (combination->getNextPattern(patternAt, pattern)) {
            std::vector<Point> points{{x, y}};
            MSBI::CSewPatternStitches::SegmentIterator segmentAt = 0;
            MSBI::CSewPatternStitches::SegmentPtr segment;
            pattern->getFirstSegment(segmentAt);
            while (pattern->getNextSegment(segmentAt, segment)) {
                MSBI::CSewSegmentStitches::StitchIterator stitchAt = 0;
                segment->getFirstStitch(stitchAt);
                while (const MSBI::CSewStitch* stitch = segment->getNextStitch(stitchAt)) {
                    x += stitch->getRelX();
                    y += stitch->getRelY();
                    points.push_back({x, y});
                }
            }
            patterns.push_back(points);
        }
    }

    void getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY,
                   std::int32_t pointMode, bool singleRepetition) override
    {
        lastPointMode = pointMode;
        lastSingleRepetition = singleRepetition;
        minX = minY = 0;
        maxX = maxY = -1;
        bool first = true;
        for (const auto& points : patterns) {
            for (const Point& point : points) {
                if (first) {
                    minX = maxX = point.x;
                    minY = maxY = point.y;
                    first = false;
                }
                minX = std::min(minX, point.x);
                maxX = std::max(maxX, point.x);
                minY = std::min(minY, point.y);
                maxY = std::max(maxY, point.y);
            }
        }
    }
    void getPointPosition(std::int32_t patternIndex, std::int32_t /*elementIndex*/, std::int32_t pointIndex,
                          std::int32_t& x, std::int32_t& y) override
    {
        x = y = 0;
        if (patternIndex < static_cast<std::int32_t>(patterns.size())) {
            const auto& points = patterns[static_cast<std::size_t>(patternIndex)];
            if (pointIndex < static_cast<std::int32_t>(points.size())) {
                x = points[static_cast<std::size_t>(pointIndex)].x;
                y = points[static_cast<std::size_t>(pointIndex)].y;
            }
        }
    }
    using UICSew::CUICSewStitchSnapshot::thumbnailTexts;
    bool hasSidewayMotion() override { return sideways; }
    void notify() override {}
    void drawStitches(UICSew::CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, bool /*single*/) override
    {
        ++stitchDrawings;
        drawnMapping = mapping;
        drawPoints(mapping, widget);
    }
    void drawInView(UIF::CUIFWidget* widget, UICSew::CUICSewStitchView* view) override
    {
        ++viewDrawings;
        segmentInView = view->getSegmentIndex();
        drawPoints(view->getMapping(), widget);
    }

    std::vector<std::vector<Point>> patterns;
    bool sideways = false;
    int stitchDrawings = 0;
    int viewDrawings = 0;
    std::int32_t segmentInView = -2;
    std::int32_t lastPointMode = -1;
    bool lastSingleRepetition = false;
    UICSew::CUICSewStitchMapping drawnMapping;

private:
    void drawPoints(const UICSew::CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget)
    {
        const std::uint32_t colour = s_stitchColour.getValue() & 0x00FFFFFF;
        for (const auto& points : patterns) {
            for (std::size_t i = 1; i < points.size(); ++i) {
                std::int32_t x0 = points[i - 1].x;
                std::int32_t y0 = points[i - 1].y;
                std::int32_t x1 = points[i].x;
                std::int32_t y1 = points[i].y;
                mapping.transform(x0, y0);
                mapping.transform(x1, y1);
                widget->DrawLine(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                                 static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                 GkDrawColor(colour, colour, 0), 1);
            }
        }
    }
};

// The UI fixture with a headless kit; the kit is used from the UI thread only while the test
// thread waits for it.
class SewFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        kit = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([] { UICSew::CUICSewStitchView::clearRegistry(); }));
        kit.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    // Delivers the parameter report on the UI thread, as the parameter service does.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // The preview takes the stitches of a bus-27 message on the UI thread.
    void feed(SewTestSnapshot& snapshot, const std::vector<std::vector<SewSteps>>& patterns, std::int32_t startX = 0,
              std::int32_t startY = 0)
    {
        ASSERT_TRUE(onUi([&] {
            const MSBI::CMsgSewStitchSnapShot message(*sewCombination(patterns, startX, startY), true);
            snapshot.take(message);
        }));
    }

    std::unique_ptr<gktest::KitSession> kit;
};

// A 32-bit picture that a widget at (0, 0) draws into off screen, read back pixel by pixel.
class SewOffscreen {
public:
    SewOffscreen(std::uint16_t width, std::uint16_t height, std::uint16_t style)
        : panel(new UIF::CUIFPanel(0, 0, width, height, 0, style))
    {
        L32Screen* screen = static_cast<L32Screen*>(GkThing::GetScreen());
        image = screen->CreateBitmap(width, height, false);
        std::fill_n(static_cast<std::uint32_t*>(image->data), static_cast<std::size_t>(width) * height, kBackground);
    }
    ~SewOffscreen()
    {
        GkThing::GetScreen()->DestroyBitmap(image);
        delete panel;
    }
    SewOffscreen(const SewOffscreen&) = delete;
    SewOffscreen& operator=(const SewOffscreen&) = delete;

    // Draws the preview into the picture.
    template <class Draw>
    void draw(Draw drawing)
    {
        GkThing::GetScreen()->BeginDraw(panel, image);
        drawing(panel);
        GkThing::GetScreen()->EndDraw(image);
    }
    std::uint32_t at(int x, int y) const
    {
        return static_cast<const std::uint32_t*>(image->data)[static_cast<std::size_t>(y) * image->width + x] &
               0x00FFFFFF;
    }
    // How many pixels of the colour the picture holds.
    int count(std::uint32_t colour) const
    {
        int found = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                found += at(x, y) == colour ? 1 : 0;
            }
        }
        return found;
    }

    static constexpr std::uint32_t kBackground = 0x00102030;
    UIF::CUIFPanel* panel;
    GkBitmap* image = nullptr;
};

} // namespace uicsewtest
