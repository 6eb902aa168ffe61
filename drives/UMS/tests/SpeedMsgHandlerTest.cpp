// The speed publisher: 0 at its start, then each measured speed that differs from the one
// published by more than 2 rpm, and the measurements of a turning shaft.
#include "drives/UMS/CSpeedMsgHandler.h"
#include "drives/UMS/tests/SupervisionTestSupport.h"
#include "drives/UMS/tests/WindowTestSupport.h"
#include "framework/OSSI/IOSServiceMGR.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The high-resolution counter (µs), moved on with the manual tick.
std::atomic<std::int64_t> g_handlerTestNow{1000000};

class SpeedMsgHandler : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_clock = OSSI::detail::g_serviceFunctions.getTimeStamp;
        OSSI::detail::g_serviceFunctions.getTimeStamp = [](std::int64_t& stamp) { stamp = g_handlerTestNow.load(); };
        other = makeThread();
        ASSERT_TRUE(runOn(other, [this] {
            listener = std::make_unique<supervisiontest::ParameterListener>(std::initializer_list<std::uint16_t>{158});
        }));
        makeManager(windowtest::systemWindows());
        onDrive([&] {
            handler = std::make_unique<UMS::CSpeedMsgHandler>(drive);
            handler->start();
        });
        ASSERT_TRUE(drain(other));
    }
    void TearDown() override
    {
        onDrive([&] { handler.reset(); });
        ASSERT_TRUE(runOn(other, [this] { listener.reset(); }));
        WindowFixture::TearDown();
        OSSI::detail::g_serviceFunctions.getTimeStamp = m_clock;
    }
    void measured(std::int32_t rpm)
    {
        onDrive([&] { handler->onSpeedMeasured(rpm); });
        ASSERT_TRUE(drain(other));
    }

    FwThread* other = nullptr;
    std::unique_ptr<UMS::CSpeedMsgHandler> handler;
    std::unique_ptr<supervisiontest::ParameterListener> listener;

private:
    void (*m_clock)(std::int64_t&) = nullptr;
};

TEST_F(SpeedMsgHandler, OnlySpeedsMoreThan2RpmFromThePublishedOneArePublished)
{
    EXPECT_EQ(listener->take(), (Lines{"158=0"})) << "at its start";
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, nullptr}, {2, nullptr}, {3, "158=3"}, {13, "158=13"}, {11, nullptr}, {10, "158=10"}, {12, nullptr},
    };
    for (const auto& [rpm, published] : cases) {
        SCOPED_TRACE(rpm);
        measured(rpm);
        EXPECT_EQ(listener->take(), published != nullptr ? Lines{published} : Lines{});
    }
}

TEST_F(SpeedMsgHandler, ATurningShaftIsPublishedAtItsSpeed)
{
    listener->take();
    turning.value = 1;
    // 600 rpm: 1440 increments a second, 144 every 100 ms.
    for (int i = 0; i < 30; ++i) {
        turn(144);
        g_handlerTestNow += 100000;
        tick(10);
        ASSERT_TRUE(drain(drive));
    }
    ASSERT_TRUE(drain(other));
    const Lines lines = listener->take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "158=600");
}

} // namespace
