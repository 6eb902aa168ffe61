// The parameter tracker: its tracks of the "TR_" parameters, toggled through the value, their
// subscriptions and notifications, and the plot of the shown tracks on one common scale with their
// labels stacked at the top right of a plain panel.
#include "ui/UICUtil/models/CUIParamTracker.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using uicutiltest::tempParameter;

constexpr std::uint32_t kTrackerWhite = 0x00FFFFFF;
// TR_LTO_INCREMENTS (411, blue), TR_UTO_ACTUAL (413, black), TR_UMS_SPEED (484, teal).
constexpr std::uint16_t kTrackerFirst = 411;
constexpr std::uint16_t kTrackerSpeed = 484;
constexpr std::uint32_t kTrackerBlue = 0x000000FF;
constexpr std::uint32_t kTrackerTeal = 0x00008282;

class CUIParamTrackerTest : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            tracker = new UICUtil::CUIParamTracker;
            tracker->addRef();
            tracker->addObserver(&observer);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            tracker->removeObserver(&observer);
            tracker->release();
        }));
        session.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    void ui(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ui([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // Toggles the track of the id through the tracker's value.
    void toggle(std::uint16_t id)
    {
        const std::vector<UICUtil::CUIParamTracker::CTrack*>& tracks = tracker->getTracks();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks[i]->getParameterId() == id) {
                ui([&] { tracker->setValue(static_cast<float>(i)); });
                return;
            }
        }
        ADD_FAILURE() << "no track of " << id;
    }
    // The tracker drawn by its provider into a widget of the kind over a white ground: 331 x 201
    // at the top left, a plot from (15, 30) to (315, 185).
    gktest::Picture drawn(int kind)
    {
        if (session == nullptr) {
            session = std::make_unique<gktest::KitSession>();
        }
        auto* widget = new uiftest::TestWidget(0, 0, 331, 201);
        widget->kind = kind;
        session->Manager().Add(widget, false);
        UIF::IUIFBitmapProvider* provider = tracker->getBitmapProvider();
        EXPECT_EQ(provider->getBitmap(), nullptr);
        session->Screen().Invalidate(GkRectangle(0, 0, 479, 271));
        widget->BeginDraw();
        session->Screen().Rectangle(widget, widget->RealRect(), GkDrawColor(0, kTrackerWhite, GkDrawColor::kFill), 0);
        provider->draw(widget, UIF::CUIFPlacement(), 0, widget->ClientRect(), nullptr);
        widget->EndDraw();
        gktest::Picture shown = session->Shown();
        session->Manager().Remove(widget, false);
        delete widget;
        return shown;
    }
    // The pixels of the colour in the label row (13 pixels from 4 + row x 13).
    static std::vector<int> labelColumns(const gktest::Picture& shown, int row, std::uint32_t colour)
    {
        std::vector<int> columns;
        for (int x = 0; x < 331; ++x) {
            for (int y = 4 + row * 13; y < 4 + (row + 1) * 13; ++y) {
                if (shown.At(x, y) == colour) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
    // Where a label of the text begins.
    static int labelLeft(const std::string& text)
    {
        GkThing measure(GkRectangle(0, 0, 9, 9), 7, GkThing::kFrameNone);
        return 330 - measure.TextWidth(text.c_str(), GkBuiltInFont13(), -1) - 4;
    }

    UICUtil::CUIParamTracker* tracker = nullptr;
    uicutiltest::CountingObserver observer;
    std::unique_ptr<gktest::KitSession> session;
};

TEST_F(CUIParamTrackerTest, TheTracksAreTheTrParametersInIdOrderWithTheirNamesAndColours)
{
    const std::vector<std::int32_t> ids = {411, 412, 413, 414, 415, 416, 417, 435, 484, 485, 492, 493, 494};
    std::vector<std::int32_t> listed;
    for (const UICUtil::CUIParamTracker::CTrack* track : tracker->getTracks()) {
        listed.push_back(track->getParameterId());
    }
    EXPECT_EQ(listed, ids);
    EXPECT_EQ(tracker->getMinimum(), 0.0F);
    EXPECT_EQ(tracker->getMaximum(), 12.0F);
    EXPECT_EQ(tracker->entryForValue(12.9F), tracker->getTracks().back());
    EXPECT_EQ(tracker->entryForValue(13.0F), nullptr);
    EXPECT_EQ(tracker->entryForValue(-0.5F), tracker->getTracks().front()) << "truncated toward zero";
    EXPECT_EQ(tracker->entryForValue(-1.0F), nullptr);

    UIF::CUIFPresentationModel* speed = tracker->entryForValue(8.0F);
    ASSERT_NE(speed->getTextProvider(), nullptr);
    EXPECT_STREQ(speed->getTextProvider()->getText(), "TR_UMS_SPEED");
    const std::uint32_t colours[] = {0x00FF0000, 0x000000FF, 0x00000000, 0x0000C800, 0x00008282};
    for (const UICUtil::CUIParamTracker::CTrack* track : tracker->getTracks()) {
        EXPECT_EQ(track->getColour().getValue(), colours[track->getParameterId() % 5]) << track->getParameterId();
    }
}

TEST_F(CUIParamTrackerTest, SetValueTogglesATrackAndItsSubscriptionAndAlwaysNotifies)
{
    const auto* third = tracker->getTracks()[2];
    ui([&] { tracker->setValue(2.9F); });
    EXPECT_TRUE(tracker->entryForValue(2.0F)->isSelected());
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(413), 1U);
    EXPECT_EQ(observer.count, 1);
    ui([&] { tracker->setValue(-1.0F); });
    ui([&] { tracker->setValue(13.0F); });
    EXPECT_EQ(observer.count, 3) << "outside the list nothing toggles but the observers hear";
    for (const UICUtil::CUIParamTracker::CTrack* track : tracker->getTracks()) {
        EXPECT_EQ(const_cast<UICUtil::CUIParamTracker::CTrack*>(track)->isSelected(), track == third);
    }

    // A change of a shown track's parameter notifies; one of a hidden track's does not.
    announce(tempParameter(413, std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(observer.count, 4);
    announce(tempParameter(kTrackerSpeed, std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(observer.count, 4);
    ui([&] { tracker->setValue(2.0F); });
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(413), 0U);
    announce(tempParameter(413, std::vector<double>{3.0, 2.0}));
    EXPECT_EQ(observer.count, 5) << "the toggle only";
}

TEST_F(CUIParamTrackerTest, AShownTrackPlotsItsValuesOnTheRangeWithItsLabelAtTheTopRight)
{
    EXPECT_TRUE(labelColumns(drawn(0), 0, 0).empty()) << "no track shown: nothing drawn";

    announce(tempParameter(kTrackerSpeed, std::vector<double>{2.0, 5.0, 3.0}));
    toggle(kTrackerSpeed);
    double minimum = -7.0;
    double maximum = -7.0;
    ASSERT_TRUE(onUi([&] { tracker->getTracks()[8]->getRange(minimum, maximum); }));
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 5.0);

    const gktest::Picture shown = drawn(0);
    // y scale 155 / 5: the points (15, 123), (165, 30) and (315, 92).
    EXPECT_EQ(shown.At(15, 123), kTrackerTeal);
    EXPECT_EQ(shown.At(165, 30), kTrackerTeal);
    EXPECT_EQ(shown.At(315, 92), kTrackerTeal);
    EXPECT_EQ(shown.At(15, 185), kTrackerWhite) << "no line from the plot's corner";
    const std::vector<int> label = labelColumns(shown, 0, kTrackerTeal);
    ASSERT_FALSE(label.empty());
    const int left = labelLeft("TR_UMS_SPEED (0.0..5.0)");
    EXPECT_GE(label.front(), left);
    EXPECT_LE(label.front(), left + 2);
    EXPECT_LE(label.back(), 326);

    EXPECT_TRUE(labelColumns(drawn(5), 0, kTrackerTeal).empty()) << "a list is never painted";
}

TEST_F(CUIParamTrackerTest, ShownTracksShareOneRangeAndAnEmptyTrackKeepsItsLabelRow)
{
    announce(tempParameter(kTrackerFirst, std::vector<double>{-1.0, 0.5}));
    announce(tempParameter(kTrackerSpeed, std::vector<double>{0.0, 3.0}));
    toggle(kTrackerFirst);
    toggle(413);
    toggle(kTrackerSpeed);
    const gktest::Picture shown = drawn(0);
    // On -1..3 the scale is 155 / 4: -1 at the bottom (185), 0 at 146.
    EXPECT_EQ(shown.At(15, 185), kTrackerBlue);
    EXPECT_EQ(shown.At(15, 146), kTrackerTeal);
    EXPECT_EQ(shown.At(315, 30), kTrackerTeal);
    // Rows: 411, then 413 without values (empty), then 484.
    const std::vector<int> first = labelColumns(shown, 0, kTrackerBlue);
    const std::vector<int> speed = labelColumns(shown, 2, kTrackerTeal);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(speed.empty());
    EXPECT_TRUE(labelColumns(shown, 1, 0).empty());
    EXPECT_TRUE(labelColumns(shown, 1, kTrackerTeal).empty());
    const int firstLeft = labelLeft("TR_LTO_INCREMENTS (-1.0..3.0)");
    const int speedLeft = labelLeft("TR_UMS_SPEED (-1.0..3.0)");
    EXPECT_GE(first.front(), firstLeft);
    EXPECT_LE(first.front(), firstLeft + 2);
    EXPECT_GE(speed.front(), speedLeft);
    EXPECT_LE(speed.front(), speedLeft + 2);
}

TEST_F(CUIParamTrackerTest, AHundredAndOneValuesStepThreePixelsAndEndOnThePlotsRightEdge)
{
    std::vector<double> values(101, 0.0);
    values.back() = 1.0;
    announce(tempParameter(kTrackerSpeed, values));
    toggle(kTrackerSpeed);
    const gktest::Picture shown = drawn(0);
    EXPECT_EQ(shown.At(309, 185), kTrackerTeal);
    EXPECT_EQ(shown.At(312, 185), kTrackerTeal);
    EXPECT_EQ(shown.At(315, 30), kTrackerTeal) << "the last point, value 1 at the top";
    EXPECT_EQ(shown.At(316, 30), kTrackerWhite);
}

} // namespace
