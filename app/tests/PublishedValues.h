#pragma once
// For end-to-end tests that watch and change parameters on the PC link's parameter protocol
// (port 1): the subscription of an id, the values the program then publishes for it
// ("4 <id> <value>"), the change request of an id, and the waits for a standing shaft and a needle
// stopped up.
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace apptest {

inline constexpr std::uint8_t kParameterProtocolPort = 1;
// Parameters the tests of the main shaft watch.
inline constexpr std::int32_t kCurrentSpeedId = 158;  // KVD_CURRENT_SPEED, rpm
inline constexpr std::int32_t kShaftPositionId = 151; // SRC_PPRINT_POSITION, degrees

// The request that subscribes the id.
inline std::string parameterSubscription(std::int32_t id)
{
    pclink::ValueWriter writer;
    writer.i32(1);
    writer.i32(id);
    return writer.bytes();
}

// A change request of the id, as the PC sends it: whole numbers only.
inline std::string changeRequest(std::int32_t id, std::int32_t value)
{
    pclink::ValueWriter writer;
    writer.i32(3);
    writer.i32(id);
    writer.i32(value);
    return writer.bytes();
}

// Subscribes the id on the program's link.
inline bool subscribeParameter(pclink::PcLinkClient& pc, std::int32_t id)
{
    return pc.send(kParameterProtocolPort, parameterSubscription(id));
}

// The next value published for the id, other ids skipped; none within the wait.
inline std::optional<double> nextPublishedValue(pclink::PcLinkClient& pc, std::int32_t id,
                                                std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        std::optional<std::string> text = pc.receiveText(kParameterProtocolPort, std::chrono::milliseconds(1000));
        if (!text.has_value()) {
            continue;
        }
        std::istringstream in(*text);
        int kind = 0;
        std::int32_t got = 0;
        double value = 0.0;
        if (in >> kind >> got >> value && got == id) {
            return value;
        }
    }
    return std::nullopt;
}

// The first value published for the id within [low, high], none when no such value came within the
// bound. The last value seen, in range or not, is kept in *lastSeen for the failure's text.
inline std::optional<double> waitForPublishedValue(pclink::PcLinkClient& pc, std::int32_t id, double low, double high,
                                                   std::chrono::seconds bound,
                                                   std::optional<double>* lastSeen = nullptr)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        std::optional<double> value = nextPublishedValue(pc, id, std::chrono::seconds(1));
        if (value.has_value()) {
            if (lastSeen != nullptr) {
                *lastSeen = value;
            }
            if (*value >= low && *value <= high) {
                return value;
            }
        }
    }
    return std::nullopt;
}

// The sewing UI selects its start stitch once its run mode has started, which on a loaded machine
// comes well after the start-up that RunningProgram::start waits for; the sewing controller then
// loads it, moves the axes for it and announces the combination's id (SEW_COMBINATION_ID). A test
// that drives the shaft or an axis itself waits for that first, so that the start's own selection
// does not move them under the test. On a fresh root the start stitch is the straight stitch.
inline constexpr std::int32_t kCombinationId = 17; // SEW_COMBINATION_ID
inline constexpr std::int32_t kStraightStitchObjectId = 101;
inline bool waitForStartStitch(pclink::PcLinkClient& pc, std::chrono::seconds bound = std::chrono::seconds(60))
{
    return subscribeParameter(pc, kCombinationId) &&
           waitForPublishedValue(pc, kCombinationId, kStraightStitchObjectId, kStraightStitchObjectId, bound)
               .has_value();
}

// How far the published speed of a running shaft may lie from the speed it was set to. The
// emulated drive turns on the machine's real time: on a loaded machine its control loop runs late
// and the shaft turns slower than set, under ThreadSanitizer by up to a quarter (seen: 366 to 482
// rpm for 502 with other sanitized tests beside it on two cores).
#if defined(__SANITIZE_THREAD__)
#define KVD_APPTEST_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KVD_APPTEST_UNDER_TSAN 1
#endif
#endif
#ifdef KVD_APPTEST_UNDER_TSAN
inline constexpr double kRunningSpeedTolerance = 160.0;
#else
inline constexpr double kRunningSpeedTolerance = 12.0;
#endif

// Waits for a published speed within the tolerance of the set speed; the failure names the last
// speed seen.
inline ::testing::AssertionResult waitForRunningSpeed(pclink::PcLinkClient& pc, double setSpeed,
                                                      std::chrono::seconds bound)
{
    std::optional<double> last;
    if (waitForPublishedValue(pc, kCurrentSpeedId, setSpeed - kRunningSpeedTolerance, setSpeed + kRunningSpeedTolerance,
                              bound, &last)
            .has_value()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the shaft did not reach " << setSpeed << " rpm; the last published speed: "
                                         << (last.has_value() ? std::to_string(*last) : std::string("none"));
}

// The highest published speed of a standing shaft (rpm): the speed is published only when it moved
// by more than 2 rpm, so the last value of a stop can be 1 or 2 rather than 0.
inline constexpr double kStandingSpeedMax = 2.0;

// Waits until a published speed says that the shaft stands; the failure names the last speed seen.
inline ::testing::AssertionResult waitForStandstill(pclink::PcLinkClient& pc, std::chrono::seconds bound)
{
    std::optional<double> last;
    if (waitForPublishedValue(pc, kCurrentSpeedId, 0, kStandingSpeedMax, bound, &last).has_value()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the shaft did not stop; the last published speed: "
                                         << (last.has_value() ? std::to_string(*last) : std::string("none"));
}

// The shaft stands with the needle in its upper window (350 to 10 degrees, a little more for the
// published value's rounding): subscribes the shaft's position and reads the next one published.
inline ::testing::AssertionResult needleStandsUp(pclink::PcLinkClient& pc)
{
    if (!subscribeParameter(pc, kShaftPositionId)) {
        return ::testing::AssertionFailure() << "the shaft's position was not subscribed";
    }
    const std::optional<double> degrees = waitForPublishedValue(pc, kShaftPositionId, 0, 360, std::chrono::seconds(10));
    if (!degrees.has_value()) {
        return ::testing::AssertionFailure() << "no shaft position published";
    }
    if (*degrees < 350.0 && *degrees >= 12.5) {
        return ::testing::AssertionFailure() << "the needle stands at " << *degrees << " degrees";
    }
    return ::testing::AssertionSuccess();
}

} // namespace apptest
