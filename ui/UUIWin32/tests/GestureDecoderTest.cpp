// Gesture decoding of the desktop window: the kit messages of zoom, rotate, two-finger pan and
// tap with their factors, and the pointing actions of a one-finger pan.
#include "ui/UUIWin32/CGestureDecoder.h"
#include "ui/UUIWin32/KitMessageTypes.h"

#include "platform/WindowEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::GestureRecord;
using UUIWin32::CGestureDecoder;

// Sets the five fields the tests vary; any other field of the record keeps its default. What the
// argument means depends on the id: a finger distance for zoom, a coded angle for rotate, and for
// a pan zero or non-zero tells the one-finger case from the two-finger one.
GestureRecord record(std::uint32_t id, std::uint32_t flags, std::int32_t x, std::int32_t y, std::uint64_t argument)
{
    GestureRecord gesture;
    gesture.id = id;
    gesture.flags = flags;
    gesture.x = x;
    gesture.y = y;
    gesture.argument = argument;
    return gesture;
}

// Both flags may be set in one record, which is then a whole gesture by itself.
constexpr std::uint32_t kBegin = GestureRecord::kBegin;
constexpr std::uint32_t kEnd = GestureRecord::kEnd;

// The rotation argument of an angle in degrees, as the host codes it.
std::uint64_t rotationArgument(double degrees)
{
    // The code spreads -360 to 360 degrees over 0 to 65535, so no rotation lies in the middle. For
    // 30 degrees: 0.5236 radians, (0.5236 + 6.2832) / 12.5664 * 65535 gives 35498.
    const double radians = degrees * 3.14159265 / 180.0;
    return static_cast<std::uint64_t>(std::lround((radians + 6.2831853) / (4.0 * 3.14159265) * 65535.0));
}

} // namespace

TEST(GestureDecoding, OneFingerPanPressesMovesAndReleases)
{
    // One decoder serves all steps, because a step's result depends on the location left by the
    // step before it. Reordering the table changes the expected actions.
    CGestureDecoder decoder;
    struct Step {
        GestureRecord gesture;
        std::vector<std::int32_t> actions;
    };
    // Actions are 1 press, 2 move, 0 release, in the order they must be sent. The end at (12, 10)
    // differs from the begin at (10, 10), so the move comes before the release and the release
    // happens at a point already reported.
    const Step steps[] = {
        {record(GestureRecord::kPan, kBegin, 100, 50, 0), {1}},
        {record(GestureRecord::kPan, 0, 110, 55, 0), {2}},
        {record(GestureRecord::kPan, 0, 110, 55, 0), {}}, // no movement
        {record(GestureRecord::kPan, kEnd, 110, 55, 0), {0}},
        {record(GestureRecord::kPan, kBegin, 10, 10, 0), {1}},
        {record(GestureRecord::kPan, kEnd, 12, 10, 0), {2, 0}}, // an end that moved
        {record(GestureRecord::kPan, kBegin | kEnd, 30, 30, 0), {1, 0}},
    };
    for (const Step& step : steps) {
        const CGestureDecoder::Outcome outcome = decoder.decode(step.gesture);
        EXPECT_TRUE(outcome.handled);
        // A pan with argument 0 is handled, but its result is the list of pointing actions and no
        // kit message is to be pushed.
        EXPECT_FALSE(outcome.push);
        // The count bounds the valid entries of the array; the step without movement has a count
        // of 0 and gives an empty vector.
        const std::vector<std::int32_t> actions(outcome.pointingActions,
                                                outcome.pointingActions + outcome.pointingCount);
        EXPECT_EQ(actions, step.actions) << step.gesture.x << ", " << step.gesture.y << " flags " << step.gesture.flags;
        // The location is filled in even though the message is not pushed, so the pointing actions
        // have a position to go with.
        EXPECT_EQ(outcome.message.x, step.gesture.x);
        EXPECT_EQ(outcome.message.y, step.gesture.y);
    }
}

TEST(GestureDecoding, RotateReportsNoAngleUntilTheSecondRecordAfterItsBegin)
{
    // The decoder must be shared by the whole sequence: it keeps the previous argument and whether
    // an update has followed the begin.
    CGestureDecoder decoder;
    CGestureDecoder::Outcome outcome =
        decoder.decode(record(GestureRecord::kRotate, kBegin, 200, 100, rotationArgument(0)));
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgRotateBegin);
    EXPECT_EQ(outcome.message.factor, 0.0F);
    outcome = decoder.decode(record(GestureRecord::kRotate, 0, 200, 100, rotationArgument(30)));
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgRotateUpdate);
    EXPECT_TRUE(outcome.push);
    // The turn from 0 to 30 degrees between begin and update is not reported; this update just
    // supplies the argument that the next record is compared with.
    EXPECT_EQ(outcome.message.factor, 0.0F) << "the first update after a begin";
    outcome = decoder.decode(record(GestureRecord::kRotate, 0, 200, 100, rotationArgument(30)));
    // The angle is taken from the change of the argument since the previous record.
    const double d = 0.0;
    // The change goes through the same decoding as an absolute argument, with the sign turned
    // round: d = 0 gives -(0 - 6.2831853) radians, which is 360 degrees.
    EXPECT_NEAR(outcome.message.factor, -(((d / 65535.0) * 4.0 * 3.14159265) - 6.2831853) * 180.0 / 3.14159265, 1e-3);
    outcome = decoder.decode(record(GestureRecord::kRotate, kEnd, 200, 100, rotationArgument(30) + 10));
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgRotateEnd);
    // A change of 10 units is about 0.11 degrees, so the expected factor is about 359.89.
    EXPECT_NEAR(outcome.message.factor, -(((10 / 65535.0) * 4.0 * 3.14159265) - 6.2831853) * 180.0 / 3.14159265, 1e-3);
    // A new begin skips again.
    decoder.decode(record(GestureRecord::kRotate, kBegin, 200, 100, 5));
    // The arguments 5 and 900 differ, yet the factor is 0: the begin discards what the earlier
    // rotation left behind.
    EXPECT_EQ(decoder.decode(record(GestureRecord::kRotate, 0, 200, 100, 900)).message.factor, 0.0F);
}

TEST(GestureDecoding, ZoomPanAndTapMessages)
{
    CGestureDecoder decoder;
    CGestureDecoder::Outcome outcome = decoder.decode(record(GestureRecord::kZoom, kBegin, 240, 136, 100));
    EXPECT_TRUE(outcome.push);
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgZoomBegin);
    EXPECT_EQ(outcome.message.factor, 1.0F);
    // The previous location of a new decoder is (0, 0), so the first record's dx is its whole x.
    EXPECT_EQ(outcome.message.dx, 240);
    outcome = decoder.decode(record(GestureRecord::kZoom, 0, 250, 130, 150));
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgZoomUpdate);
    // 150 / 100 = 1.5. The offsets are also against the previous record: 250 - 240 = 10 and 130 -
    // 136 = -6.
    EXPECT_FLOAT_EQ(outcome.message.factor, 1.5F) << "the finger distance over the previous one";
    EXPECT_EQ(outcome.message.dx, 10);
    EXPECT_EQ(outcome.message.dy, -6);
    outcome = decoder.decode(record(GestureRecord::kZoom, kEnd, 250, 130, 150));
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgZoomEnd);
    EXPECT_EQ(outcome.message.factor, 1.0F) << "no change of distance";

    // The non-zero argument makes this a two-finger pan: a kit message with the argument itself as
    // factor, and no pointing actions.
    outcome = decoder.decode(record(GestureRecord::kPan, kBegin, 10, 20, 80));
    EXPECT_TRUE(outcome.push);
    EXPECT_EQ(outcome.pointingCount, 0);
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgPanBegin);
    EXPECT_EQ(outcome.message.factor, 80.0F);
    EXPECT_EQ(decoder.decode(record(GestureRecord::kPan, 0, 12, 20, 81)).message.type, UUIWin32::kMsgPanUpdate);
    EXPECT_EQ(decoder.decode(record(GestureRecord::kPan, kEnd, 12, 20, 81)).message.type, UUIWin32::kMsgPanEnd);

    outcome = decoder.decode(record(GestureRecord::kTwoFingerTap, kBegin | kEnd, 5, 6, 30));
    EXPECT_TRUE(outcome.push);
    EXPECT_EQ(outcome.message.type, UUIWin32::kMsgTwoFingerTap);

    // Handled without any output: the record is consumed, and neither the kit nor the pointing
    // device hears of it.
    outcome = decoder.decode(record(GestureRecord::kPressAndTap, kBegin, 5, 6, 0));
    EXPECT_TRUE(outcome.handled);
    EXPECT_FALSE(outcome.push);
    EXPECT_EQ(outcome.pointingCount, 0);

    // The host's plain begin and end records are not gestures of their own; they leave the
    // previous location as it was.
    outcome = decoder.decode(record(1, kBegin, 400, 200, 0));
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.push);
    // dx is 7 - 5 = 2, measured from the tap at x = 5. Had the unhandled record at x = 400 been
    // remembered, it would be -393.
    EXPECT_EQ(decoder.decode(record(GestureRecord::kTwoFingerTap, 0, 7, 6, 0)).message.dx, 2);
}
