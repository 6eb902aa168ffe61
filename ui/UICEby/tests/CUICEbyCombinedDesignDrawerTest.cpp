// The combined design's pictures as far as they go: the artistic-view redraw timer on the UI thread
// in machine time (one timeout 700 ms after the last of several restarts, none once the timer has
// gone) and the thumbnail parameter that the design picture answers.
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using UICEby::CUICEbyCombinedDesign;

// Counts its timeouts in a counter that outlives it, then does what the timer does.
class CountingRedrawTimer : public CUICEbyCombinedDesign::CArtisticViewRedrawTimer {
public:
    CountingRedrawTimer(CUICEbyCombinedDesign* design, int& timeouts)
        : CArtisticViewRedrawTimer(design, 1), m_timeouts(timeouts)
    {
    }
    void onTimeout(MSGI::CMsgTimer* message) override
    {
        ++m_timeouts;
        CArtisticViewRedrawTimer::onTimeout(message);
    }

private:
    int& m_timeouts;
};

class EbyDesignPictures : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            design = std::make_unique<CUICEbyCombinedDesign>();
            timer = std::make_unique<CountingRedrawTimer>(design.get(), timeouts);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            timer.reset();
            design.reset();
        }));
        uicutiltest::ModelFixture::TearDown();
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        for (std::uint32_t t = 0; t < ms / ticks.getTickMs(); ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    int timeoutsSeen()
    {
        int seen = 0;
        EXPECT_TRUE(onUi([&] { seen = timeouts; }));
        return seen;
    }

    FwManualTickTimerFactory ticks;
    std::unique_ptr<CUICEbyCombinedDesign> design;
    std::unique_ptr<CountingRedrawTimer> timer;
    int timeouts = 0;
};

TEST_F(EbyDesignPictures, TheRedrawTimerRunsOutOnce700MsAfterTheLastChange)
{
    for (int change = 0; change < 10; ++change) {
        ASSERT_TRUE(onUi([this] { timer->restart(); }));
        elapse(100);
    }
    elapse(500);
    EXPECT_EQ(timeoutsSeen(), 0) << "600 ms after the last change";
    elapse(200);
    EXPECT_EQ(timeoutsSeen(), 1);
    elapse(1000);
    EXPECT_EQ(timeoutsSeen(), 1) << "it runs once a restart";

    // A pending timeout dies with the timer.
    ASSERT_TRUE(onUi([this] {
        timer->restart();
        timer.reset();
    }));
    elapse(1000);
    EXPECT_EQ(timeoutsSeen(), 1);
}

TEST_F(EbyDesignPictures, TheDesignPictureIsAThumbnailParameterWithoutValueYet)
{
    ASSERT_TRUE(onUi([this] {
        for (bool asBmp : {true, false}) {
            const PARI::ParameterPtr picture = design->renderDesignBitmap(0, 0, nullptr, asBmp);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture->getId(), 44) << "KVD_THUMBNAIL";
            EXPECT_TRUE(picture->isNull(PARI::CParameter::eTemporaryLayer, true));
        }
    }));
}

} // namespace
