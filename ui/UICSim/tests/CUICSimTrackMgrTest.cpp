// The signal tracks: visibility kept in the registry, the sample history with its bound and pool,
// the time stamps of the framework's clock, the drawing (empty track, straight line or step, a
// time window of no length) and the two hold actions.
#include "ui/UICSim/CUICSimTrackMgr.h"
#include "ui/UICSim/tests/UicSimTestSupport.h"

#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "platform/RegistryStore.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using UICSim::CUICSimTrackMgr;
using Track = UICSim::CUICSimTrackMgr::CTrack;

// Checks the signal-track manager by its samples, its pixels and its notifications, with a
// registry file in a temporary folder made for each test. Samples enter a track directly through
// addSample or as emulator reports, and draw paints the visible tracks into a panel whose pixels
// are then probed. Commands go through setValue: a track's index toggles its visibility, and -1 is
// the hold action. The manager is used on the UI thread only. The sample pool is shared by all
// managers, so each test must free its manager or the next one finds blocks in use.
constexpr std::size_t kWheel = 0;
constexpr std::size_t kCns = 1;
constexpr std::size_t kTta = 2;
constexpr std::size_t kSpeed = 9;

class SimTracks : public uicsimtest::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // mkdtemp writes the folder's real name over the X's in place, so the pattern has to be a
        // mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-simtracks-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store = std::make_unique<platform::RegistryStore>((folder / "registry.txt").string());
        makeManager();
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            // The kit draws the manager and therefore goes first; the manager goes before the
            // store whose plain pointer it was given.
            kit.reset();
            dropManager();
        }));
        SimFixture::TearDown();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void makeManager()
    {
        ASSERT_TRUE(onUi([this] {
            manager = new CUICSimTrackMgr(store.get());
            manager->addRef();
            manager->addObserver(&observer);
        }));
    }
    // On the UI thread.
    void dropManager()
    {
        // A test that dropped the manager itself leaves null here, which lets TearDown call this
        // again.
        if (manager != nullptr) {
            manager->removeObserver(&observer);
            manager->release();
            manager = nullptr;
        }
    }
    Track* track(std::size_t index) { return manager->getTrack(index); }
    // Samples of (value, time) appended to the track, on the UI thread.
    void addSamples(std::size_t index, std::initializer_list<std::pair<double, std::uint32_t>> samples)
    {
        // The samples go in within one call, so nothing else on the UI thread runs between them.
        // The redraw test relies on this when it expects two samples to bring one notification.
        ASSERT_TRUE(onUi([&] {
            for (const auto& [value, time] : samples) {
                track(index)->addSample(value, time);
            }
        }));
    }
    std::vector<std::uint32_t> times(std::size_t index)
    {
        std::vector<std::uint32_t> result;
        EXPECT_TRUE(onUi([&] {
            for (std::int32_t i = 0; i < track(index)->getSampleCount(); ++i) {
                result.push_back(track(index)->getSample(i).time);
            }
        }));
        return result;
    }
    std::uint32_t clock()
    {
        std::uint32_t now = 0;
        EXPECT_TRUE(onUi([&] { now = PFEI::CMsgPFEItemValueChanged::currentTime(); }));
        return now;
    }
    // The tracks drawn into a 200 x 100 panel at (0, 0): plot 8 to 139 across, 8 to 91 down,
    // middle 49; the closing line ends at x 154.
    gktest::Picture draw()
    {
        gktest::Picture shown;
        EXPECT_TRUE(onUi([&] {
            if (kit == nullptr) {
                kit = std::make_unique<uicsimtest::PanelKit>(manager, 0, 0, 200, 100);
            }
            shown = kit->paint();
        }));
        return shown;
    }
    // Shows only the track of that index.
    void showOnly(std::size_t index)
    {
        ASSERT_TRUE(onUi([&] {
            for (std::size_t i = 0; i < manager->getTrackCount(); ++i) {
                // setValue toggles, so just the tracks in the wrong state are touched: for index 9
                // on a fresh manager, track 0 goes off and track 9 comes on.
                if (track(i)->isTrackVisible() != (i == index)) {
                    manager->setValue(static_cast<float>(i));
                }
            }
        }));
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::RegistryStore> store;
    CUICSimTrackMgr* manager = nullptr;
    uicsimtest::CountingObserver observer;
    std::unique_ptr<uicsimtest::PanelKit> kit;
};

TEST_F(SimTracks, OnlyTheWheelShowsAtFirstAndAToggledTrackIsKeptInTheRegistryAcrossARestart)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_FLOAT_EQ(manager->getDefaultValue(), -1.0F);
        EXPECT_FLOAT_EQ(manager->getMaximum(), 9.0F);
        EXPECT_EQ(manager->entryForValue(10.0F), nullptr);
        for (std::size_t i = 0; i < manager->getTrackCount(); ++i) {
            EXPECT_EQ(manager->entryForValue(static_cast<float>(i))->isSelected(), i == kWheel) << i;
            EXPECT_TRUE(manager->entryForValue(static_cast<float>(i))->isVisible()) << "listed " << i;
        }
        EXPECT_STREQ(manager->entryForValue(2.0F)->getTextProvider()->getText(), "TTA");
        manager->setValue(2.0F);
        EXPECT_TRUE(track(kTta)->isTrackVisible());
    }));
    EXPECT_EQ(observer.count, 1);
    std::uint8_t flag = 0;
    std::uint32_t type = 0;
    std::uint32_t length = 4;
    ASSERT_EQ(store->queryValue("Software\\Tolvane\\Kvd\\UICSimKX1\\Track\\TTA", "Visible", &type, &flag, &length),
              platform::RegStatus::ok);
    EXPECT_EQ(type, platform::kRegDword);
    // The entry has the DWORD type but is one byte long. Both are checked because a change of
    // either would alter the format in the stored file.
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(flag, 1);

    // A restart: the store read anew from its file.
    ASSERT_TRUE(onUi([&] { dropManager(); }));
    store = std::make_unique<platform::RegistryStore>((folder / "registry.txt").string());
    makeManager();
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(track(kWheel)->isTrackVisible());
        EXPECT_TRUE(track(kTta)->isTrackVisible());
        EXPECT_FALSE(track(kCns)->isTrackVisible());
    }));
}

TEST_F(SimTracks, ATrackHoldsAtMost5000SamplesFromThePoolAndGivesThemBack)
{
    ASSERT_TRUE(onUi([&] {
        MMU::CUntypedMemPool& pool = Track::getPool();
        EXPECT_EQ(pool.getBlockSize(), sizeof(Track::CSample));
        EXPECT_EQ(pool.getUsedCount(), 0u) << "every test starts with an empty pool";
        // Time 5001 is one sample too many: the sample stamped 1 leaves, so index 0 holds 2 and
        // index 4999 holds 5001.
        for (std::uint32_t time = 1; time <= 5001; ++time) {
            track(kCns)->addSample(0.5, time);
        }
        EXPECT_EQ(track(kCns)->getSampleCount(), 5000);
        EXPECT_EQ(track(kCns)->getSample(0).time, 2u) << "the oldest went";
        EXPECT_EQ(track(kCns)->getSample(4999).time, 5001u);
        EXPECT_EQ(pool.getUsedCount(), 5000u);
        // Freeing the manager must return all 5000 blocks. TearDown drops it again later and finds
        // null.
        dropManager();
        EXPECT_EQ(pool.getUsedCount(), 0u);
    }));
}

TEST_F(SimTracks, TenFullTracksTakeEveryNewSampleFromThePoolNotTheHeap)
{
    ASSERT_TRUE(onUi([&] {
        MMU::CUntypedMemPool& pool = Track::getPool();
        for (std::size_t t = 0; t < manager->getTrackCount(); ++t) {
            for (std::uint32_t time = 1; time <= 5000; ++time) {
                track(t)->addSample(0.0, time);
            }
        }
        EXPECT_EQ(pool.getUsedCount(), Track::kPoolBlocks) << "every block lent";
        // Ten tracks of 5000 samples have lent every block, so one is free only if the full track
        // gives back its oldest sample before it asks for the new one.
        track(kSpeed)->addSample(1.0, 5001);
        const Track::CSample& newest = track(kSpeed)->getSample(track(kSpeed)->getSampleCount() - 1);
        EXPECT_NE(pool.indexOf(&newest), MMU::CUntypedMemPool::kNoIndex) << "a pool block, not a heap block";
        EXPECT_EQ(track(kSpeed)->getSampleCount(), 5000);
    }));
}

TEST_F(SimTracks, ItemReportsAreSampledWithTheTimeOfTheFrameworkClock)
{
    // The announcement adds a sample too, which makes three together with the two reports.
    announce("Handwheel", 0.25, 1.0);
    report("Handwheel", 0.5);
    elapse(600);
    report("Handwheel", 0.75);
    const std::vector<std::uint32_t> stamps = times(kWheel);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps[2] - stamps[1], 600u);
    EXPECT_EQ(stamps[2], clock());
    announce("TTAMotorAxis", 1.0, 0.0);
    EXPECT_TRUE(times(kTta).empty()) << "an announcement with factor 0 adds no sample";
}

// Both ends are included, so a false answer means that no pixel of the whole span has the colour.
bool simTrackRowHas(const gktest::Picture& shown, int y, int fromX, int toX, std::uint32_t colour)
{
    for (int x = fromX; x <= toX; ++x) {
        if (shown.At(x, y) == colour) {
            return true;
        }
    }
    return false;
}

bool simTrackColumnHas(const gktest::Picture& shown, int x, int fromY, int toY, std::uint32_t colour)
{
    for (int y = fromY; y <= toY; ++y) {
        if (shown.At(x, y) == colour) {
            return true;
        }
    }
    return false;
}

TEST_F(SimTracks, AnEmptyTrackDrawsItsLineAtTheMiddleOnly)
{
    const gktest::Picture shown = draw();
    for (int x : {8, 100, 154}) {
        EXPECT_EQ(shown.At(x, 49), 0x000000u) << x;
    }
    EXPECT_EQ(shown.At(155, 49), 0xFFFFFFu);
    // Rows 48 and 50 hold no black over the full width, so the line is one pixel thick.
    EXPECT_FALSE(simTrackRowHas(shown, 48, 0, 199, 0x000000u));
    EXPECT_FALSE(simTrackRowHas(shown, 50, 0, 199, 0x000000u));
    EXPECT_TRUE(simTrackRowHas(shown, 6, 150, 199, 0x000000u)) << "the label at the top right";
}

TEST_F(SimTracks, WheelSamplesLessThanHalfASecondApartAreJoinedStraightOthersByAStep)
{
    struct Case {
        std::uint32_t gap;
        bool straight;
    };
    for (const Case& c : {Case{400, true}, Case{600, false}}) {
        SCOPED_TRACE(c.gap);
        ASSERT_TRUE(onUi([&] { track(kWheel)->clearHistory(); }));
        // 0.5 draws at the top (y 7), 0.75 at the middle (y 49).
        addSamples(kWheel, {{0.5, 1000}, {0.75, 1000 + c.gap}});
        const gktest::Picture shown = draw();
        EXPECT_TRUE(simTrackColumnHas(shown, 8, 8, 48, 0x000000u)) << "the first sample rises from the middle";
        // A step keeps the first value until the second sample's time, so it runs along the top as
        // far as x 139. A slope has come down to the middle by then.
        EXPECT_EQ(shown.At(139, 7) == 0x000000u, !c.straight) << "the step's corner";
        // Column 73 is about half way across, where a straight line from y 7 to y 49 passes near
        // 28. A step is still at the top there and leaves rows 20 to 36 empty.
        EXPECT_EQ(simTrackColumnHas(shown, 73, 20, 36, 0x000000u), c.straight) << "the slope";
        EXPECT_EQ(shown.At(154, 49), 0x000000u) << "closed at the last value";
    }
}

TEST_F(SimTracks, SamplesOfOneMomentAllDrawAtThePlotsLeftEdge)
{
    showOnly(kSpeed);
    // 1300 draws at the top (y 8), 0 at the bottom (y 91).
    addSamples(kSpeed, {{1300.0, 5000}, {0.0, 5000}});
    // Both samples are stamped 5000, so the time from first to last is 0 and cannot serve as a
    // divisor for the x position. Each value still has to appear, at x 8, and the closing line
    // leaves from the last one.
    const gktest::Picture shown = draw();
    const std::uint32_t blue = 0x006EFFu;
    EXPECT_EQ(shown.At(8, 8), blue);
    EXPECT_EQ(shown.At(8, 91), blue);
    EXPECT_FALSE(simTrackRowHas(shown, 8, 9, 139, blue));
    EXPECT_FALSE(simTrackRowHas(shown, 49, 9, 139, blue));
    EXPECT_EQ(shown.At(154, 91), blue);
}

TEST_F(SimTracks, TheFirstHoldKeepsTheLastFourSecondsTheSecondOneSampleStampedNowEachNotifyingTwice)
{
    addSamples(kWheel, {{0.1, 1000}, {0.2, 3000}, {0.3, 6000}, {0.4, 9000}});
    addSamples(kCns, {{0.5, 1000}, {0.6, 2000}});
    observer.count = 0;
    ASSERT_TRUE(onUi([&] { manager->setValue(-1.0F); }));
    EXPECT_EQ(observer.count, 2);
    // The result fits a window that ends at the newest wheel sample: 9000 - 4000 = 5000 keeps 6000
    // and 9000 and drops 1000 and 3000. Both CNS samples are older than 5000, yet that track is
    // not emptied: its newest value stays with a new stamp. A track without samples gets none.
    EXPECT_EQ(times(kWheel), (std::vector<std::uint32_t>{6000, 9000}));
    EXPECT_EQ(times(kCns), (std::vector<std::uint32_t>{clock()})) << "one left, stamped now";
    EXPECT_TRUE(times(kTta).empty());

    // Moves the clock on, so the stamps of the second hold differ from the one the CNS track got
    // in the first.
    elapse(100);
    observer.count = 0;
    ASSERT_TRUE(onUi([&] { manager->setValue(-1.0F); }));
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(times(kWheel), (std::vector<std::uint32_t>{clock()}));
    EXPECT_EQ(times(kCns), (std::vector<std::uint32_t>{clock()}));
    ASSERT_TRUE(onUi([&] {
        EXPECT_DOUBLE_EQ(track(kWheel)->getSample(0).value, 0.4) << "the newest";
        EXPECT_DOUBLE_EQ(track(kCns)->getSample(0).value, 0.6);
        EXPECT_FALSE(manager->isHolding());
    }));

    observer.count = 0;
    ASSERT_TRUE(onUi([&] { manager->setValue(12.0F); }));
    EXPECT_EQ(observer.count, 1) << "no such track: only the notification";
    EXPECT_EQ(times(kWheel).size(), 1u);
}

TEST_F(SimTracks, AHoldWithinTheClocksFirstFourSecondsKeepsEverySample)
{
    addSamples(kWheel, {{0.1, 100}, {0.2, 2000}});
    // In uint32_t, 2000 - 4000 wraps to 4294965296, and a cutoff computed that way would drop both
    // samples.
    ASSERT_TRUE(onUi([&] { manager->setValue(-1.0F); }));
    EXPECT_EQ(times(kWheel), (std::vector<std::uint32_t>{100, 2000}));
}

TEST_F(SimTracks, TheTimerAsksForARedrawOnlyAfterASampleOfAVisibleTrack)
{
    // Lets a redraw left over from the set-up pass before the counting starts.
    elapse(200);
    observer.count = 0;
    addSamples(kCns, {{0.5, 1}});
    elapse(400);
    EXPECT_EQ(observer.count, 0) << "the CNS track is hidden";
    // Two samples bring one notification, because the timer asks once for what has arrived since
    // it last asked. The quiet 400 ms afterwards add none.
    addSamples(kWheel, {{0.5, 2}, {0.6, 3}});
    elapse(200);
    EXPECT_EQ(observer.count, 1);
    elapse(400);
    EXPECT_EQ(observer.count, 1);
}

} // namespace
