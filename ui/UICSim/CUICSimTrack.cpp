// The tracks of the signal recorder: their samples, the registry entry of their visibility, and
// how one track is drawn.
#include "ui/UICSim/CUICSimTrackMgr.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/GkSinCos.h"
#include "platform/RegistryStore.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <algorithm>
#include <memory>

namespace UICSim {

namespace {

std::unique_ptr<MMU::CUntypedMemPool> g_trackSamplePool;

// Ends the pool with the framework, so that the next run starts with an empty one. A pool that
// still lends blocks stays: its blocks could not go back otherwise.
void endTrackSamplePool()
{
    // Samples return their blocks through getPool, so the pool may go only when none is lent.
    if (g_trackSamplePool != nullptr && g_trackSamplePool->getUsedCount() == 0) {
        g_trackSamplePool.reset();
    }
}

std::int16_t trackPixel(double value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

void* CUICSimTrackMgr::CTrack::CSample::operator new(std::size_t size)
{
    if (size != sizeof(CSample)) {
        return ::operator new(size);
    }
    return getPool().allocate();
}

void CUICSimTrackMgr::CTrack::CSample::operator delete(void* block)
{
    if (block == nullptr) {
        return;
    }
    getPool().deallocate(block);
}

// The pool is made on demand, and each new pool registers its own end action. After an end, the
// next sample simply makes a fresh one. Its 50000 blocks match ten tracks of 5000 samples.
MMU::CUntypedMemPool& CUICSimTrackMgr::CTrack::getPool()
{
    if (g_trackSamplePool == nullptr) {
        g_trackSamplePool =
            std::make_unique<MMU::CUntypedMemPool>(kPoolBlocks, sizeof(CSample), "Simulation CTrack::CHistory");
        FWK::addEndAction(&endTrackSamplePool);
    }
    return *g_trackSamplePool;
}

// The manager must already have its store set, because the visibility is read through it here. An
// angle track starts visible and the others hidden, unless the registry says otherwise.
CUICSimTrackMgr::CTrack::CTrack(const std::string& itemName, bool angle, const UIF::CUIFColor& colour,
                                const std::string& label, CUICSimTrackMgr* manager, double min, double max)
    : m_colour(colour), m_angle(angle), m_visible(angle), m_itemName(itemName), m_max(max), m_min(min), m_label(label),
      m_manager(manager)
{
    // A missing key or value leaves the default.
    platform::RegistryKey key;
    if (key.open(m_manager->getRegistry(), registryKey(m_label))) {
        std::uint8_t flag = 0;
        std::uint32_t type = 0;
        std::uint32_t length = sizeof(flag);
        // Only a value of exactly one byte counts, and any non-zero byte means visible.
        if (key.queryValue("Visible", &type, &flag, &length) == platform::RegStatus::ok && length == 1) {
            m_visible = flag != 0;
        }
    }
    setItemFilter(m_itemName);
    subscribe(m_itemName, true);
}

CUICSimTrackMgr::CTrack::~CTrack()
{
    subscribe(m_itemName, false);
    clearHistory();
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

void CUICSimTrackMgr::CTrack::onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message)
{
    addSample(message->getValue(), message->getTimeStamp());
}

void CUICSimTrackMgr::CTrack::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message)
{
    // The announcement is recorded as a first sample under the current time, so a track has a
    // value to draw before the item first changes.
    if (message->getFactor() != 0.0 && message->getItemId() == m_itemName) {
        addSample(message->getValue(), now());
    }
}

UIF::IUIFTextProvider* CUICSimTrackMgr::CTrack::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_label.c_str(), true);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

// Places the new sample right behind the newest one in the ring. With m_first at 3 and 4999
// samples held, the place is (3 + 4999) % 5001 = 1. Samples are expected in time order, as nothing
// here sorts them.
void CUICSimTrackMgr::CTrack::addSample(double value, std::uint32_t time)
{
    if (m_samples.empty()) {
        m_samples.assign(kMaxSamples + 1, nullptr);
    }
    // A full track gives its oldest sample back first: with every track full the pool is spent,
    // and a new block taken before would come from the heap on every sample.
    while (static_cast<std::size_t>(m_sampleCount) >= kMaxSamples) {
        delete m_samples[m_first];
        m_samples[m_first] = nullptr;
        m_first = (m_first + 1) % m_samples.size();
        --m_sampleCount;
    }
    auto* sample = new CSample;
    sample->value = value;
    sample->time = time;
    sample->drawn = value;
    m_samples[(m_first + static_cast<std::size_t>(m_sampleCount)) % m_samples.size()] = sample;
    ++m_sampleCount;
    // A hidden track records as well but asks for no redraw, so its history is there once it is
    // shown.
    if (m_visible) {
        m_manager->setRedrawNeeded();
    }
}

// Does not notify anyone; CUICSimTrackMgr::setValue tells the observers after the toggle.
void CUICSimTrackMgr::CTrack::setVisible(bool visible)
{
    m_visible = visible;
    // A registry that cannot be written leaves the flag in memory only.
    platform::RegistryKey key;
    if (key.create(m_manager->getRegistry(), registryKey(m_label))) {
        const std::uint8_t flag = visible ? 1 : 0;
        key.setValue("Visible", platform::kRegDword, &flag, sizeof(flag));
    }
}

// Reads just the two ends of the ring, which gives the true range as long as the samples were
// added in time order.
bool CUICSimTrackMgr::CTrack::getTimeRange(std::uint32_t& first, std::uint32_t& last) const
{
    if (m_sampleCount == 0) {
        first = 0;
        last = 0;
        return false;
    }
    first = getSample(0).time;
    last = getSample(m_sampleCount - 1).time;
    return true;
}

// Frees the samples but keeps the ring's places for reuse. On a track that never had a sample the
// loop does not run, so the modulo by an empty ring is not reached.
void CUICSimTrackMgr::CTrack::clearHistory()
{
    for (std::int32_t i = 0; i < m_sampleCount; ++i) {
        const std::size_t slot = (m_first + static_cast<std::size_t>(i)) % m_samples.size();
        delete m_samples[slot];
        m_samples[slot] = nullptr;
    }
    m_first = 0;
    m_sampleCount = 0;
}

void CUICSimTrackMgr::CTrack::trimHistory(std::uint32_t t)
{
    if (m_sampleCount == 0) {
        return;
    }
    if (t == 0) {
        // A copy, not a reference: clearHistory deletes the sample before its value is added
        // again.
        const CSample newest = getSample(m_sampleCount - 1);
        clearHistory();
        addSample(newest.value, now());
        return;
    }
    // Stops at the first sample that is recent enough, and spares the newest whatever its age.
    // With t = 6000, samples at 1000, 3000 and 7000 shrink to the one at 7000.
    while (m_sampleCount > 1 && getSample(0).time < t) {
        delete m_samples[m_first];
        m_samples[m_first] = nullptr;
        m_first = (m_first + 1) % m_samples.size();
        --m_sampleCount;
    }
    // Without the new stamp, a signal that rarely changes would keep its old time, and
    // getTimeWindow would stretch the window of all tracks back to it.
    if (m_sampleCount == 1) {
        m_samples[m_first]->time = now();
    }
}

// The index must be below the sample count. Before the first sample the ring has no places, and
// the modulo would divide by zero.
const CUICSimTrackMgr::CTrack::CSample& CUICSimTrackMgr::CTrack::getSample(std::int32_t index) const
{
    return *m_samples[(m_first + static_cast<std::size_t>(index)) % m_samples.size()];
}

std::uint32_t CUICSimTrackMgr::CTrack::getColour() const
{
    return m_colour.getValue() & 0xFFFFFFu;
}

// Walks the samples from old to new and joins each to the point before it, then extends the last
// value to the right and writes the label. A track without samples gives a flat line at middle
// height.
void CUICSimTrackMgr::CTrack::draw(GkThing* target, std::uint32_t start, std::uint32_t end, std::int32_t index)
{
    if (target == nullptr) {
        return;
    }
    const GkRectangle& rect = target->RealRect();
    const int plotLeft = rect.left + 8;
    const int plotTop = rect.top + 8;
    // The wider right margin takes the end of the line and the label.
    const int plotRight = rect.right - 60;
    const int plotBottom = rect.bottom - 8;
    const int middle = (plotTop + plotBottom) / 2;
    // A window of no length (every sample at one time) puts every point at the left edge.
    const double xScale =
        end > start ? static_cast<double>(plotRight - plotLeft) / static_cast<double>(end - start) : 0.0;
    // The track's min and max must differ. With a range of 0 to 1300 and a plot 130 pixels high,
    // the scale is 0.1, so a value of 650 lies 65 pixels above the bottom.
    const double yScale = static_cast<double>(plotBottom - plotTop) / (m_max - m_min);
    const GkDrawColor colour(getColour(), getColour(), 0);

    int previousX = plotLeft;
    int previousY = middle;
    const CSample* previous = nullptr;
    for (std::int32_t i = 0; i < m_sampleCount; ++i) {
        const CSample& sample = getSample(i);
        // The times are unsigned, so subtracting start from an earlier time would wrap to a huge
        // distance; such a sample goes to the left edge instead.
        const double dx = sample.time >= start ? static_cast<double>(sample.time - start) * xScale : 0.0;
        int y = 0;
        if (m_angle) {
            std::int16_t sine = 0;
            // An angle track plots the height of a pointer's tip, not the value itself. A value of
            // 0.5 gives 90 degrees and the top of the curve, 0.25 gives 0 degrees and the middle.
            // A full turn thus runs on without a jump.
            const int degrees = static_cast<int>((sample.drawn - 0.5) * 360.0 + 90.0);
            GkSinCos(static_cast<std::int16_t>(degrees % 360), &sine, nullptr);
            y = static_cast<int>(middle - sine * yScale / 1024.0);
        } else {
            y = static_cast<int>(plotBottom - (sample.drawn - m_min) * yScale);
        }
        // Shifting by the track's place keeps tracks of equal height from covering each other.
        y += index;
        const int x = std::clamp(static_cast<int>(plotLeft + dx), plotLeft, plotRight);
        if (sample.time >= start) {
            // Samples of an angle track 300 ms apart are taken as one movement and joined
            // directly. After 800 ms, or on any other track, the old value is held until the new
            // sample and then steps.
            if (m_angle && previous != nullptr && sample.time - previous->time < kStraightMs) {
                if (x != previousX || y != previousY) {
                    target->DrawLine(trackPixel(previousX), trackPixel(previousY), trackPixel(x), trackPixel(y), colour,
                                     1);
                }
            } else {
                target->DrawLine(trackPixel(previousX), trackPixel(previousY), trackPixel(x), trackPixel(previousY),
                                 colour, 1);
                target->DrawLine(trackPixel(x), trackPixel(previousY), trackPixel(x), trackPixel(y), colour, 1);
            }
        }
        // Also done for samples before the window, so that the line enters at the last height
        // known before start.
        previousX = x;
        previousY = y;
        previous = &sample;
    }
    // Carries the last value 15 pixels past the plot area, towards the label.
    target->DrawLine(trackPixel(previousX), trackPixel(previousY), trackPixel(rect.right - 45), trackPixel(previousY),
                     colour, 1);
    const GkFont* font = GkBuiltInFont13();
    const std::int16_t labelWidth = target->TextWidth(m_label.c_str(), font, -1);
    const std::int16_t labelHeight = target->TextHeight(m_label.c_str(), font);
    // Labels are right-aligned and stacked by the track's place: with a text height of 12, index 2
    // starts 24 pixels below the top.
    target->DrawTextAtPoint(
        GkPosition(trackPixel(rect.right - labelWidth - 4), trackPixel(rect.top + index * labelHeight)),
        m_label.c_str(), colour, font, -1);
}

} // namespace UICSim
