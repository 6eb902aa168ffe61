/*
 * Builds a fixed list of tracks, which record on their own, and decides when the observers hear of
 * it. A new sample of a visible track merely sets a flag, and the cyclic timer turns any number of
 * such requests into one notification. Sets through setValue notify at once instead. Drawing runs
 * the other way: the drawer calls drawTracks, which gives the visible tracks one common time
 * window.
 */
#include "ui/UICSim/CUICSimTrackMgr.h"

#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "platform/RegistryStore.h"

#include <cmath>

namespace UICSim {

namespace {

// One recorded signal. The label is also part of the registry key, so a changed label no longer
// finds the stored visibility. For a track that is no angle, min and max are the raw item values
// at the bottom and top of the plot; they must differ, as the drawing divides by their distance.
struct TrackRow {
    const char* label;
    const char* itemName;
    bool angle;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    double min;
    double max;
};

// The recorder's signals, in the order of the list.
const TrackRow kTrackRows[] = {
    {"Wheel", "Handwheel", true, 0, 0, 0, -1.0, 1.0},
    {"CNS", "CNSWheel", false, 210, 210, 0, -1.0, 1.0},
    {"TTA", "TTAMotorAxis", false, 255, 0, 255, -32.0 / 9.0, 101.0 / 12.0},
    {"NBC", "doNbcMagnet", false, 0, 128, 0, 0.0, 1.0},
    {"NPX", "NPXMotorAxis", false, 255, 0, 0, -25.0 / 96.0, 25.0 / 96.0},
    {"FFY", "FFYMotorAxis", false, 0, 0, 255, -5.0 / 16.0, 5.0 / 16.0},
    {"FFX", "FFXMotorAxis", false, 120, 200, 200, -25.0 / 96.0, 25.0 / 96.0},
    {"UFY", "UFYMotorAxis", false, 0, 120, 100, -25.0 / 48.0, 25.0 / 48.0},
    {"Brake", "doMainMotorBrake", false, 240, 130, 0, 0.0, 1.0},
    {"Speed", "MainDriveSpeed", false, 0, 110, 255, 0.0, 1300.0},
};

// The index a value names, or -1 for none (negative, not a number, past the list).
std::int64_t trackIndexOf(float value, std::size_t count)
{
    if (!(value >= 0.0f) || value >= static_cast<float>(count)) {
        return -1;
    }
    // The range is checked first because casting a float that does not fit is undefined. The
    // fraction is cut off: with ten tracks 9.7 names index 9, while 10.0 names none.
    return static_cast<std::int64_t>(value);
}

} // namespace

// The store is set before the body runs, since each track reads its visibility through the manager
// while being built.
CUICSimTrackMgr::CUICSimTrackMgr(platform::RegistryStore* store)
    : m_store(store != nullptr ? store : &platform::RegistryStore::machineStore())
{
    for (const TrackRow& row : kTrackRows) {
        auto* track = new CTrack(row.itemName, row.angle, UIF::CUIFColor(row.red, row.green, row.blue, 255), row.label,
                                 this, row.min, row.max);
        track->addRef();
        m_tracks.push_back(track);
    }
    startCyclicTimer(kRedrawMs);
}

CUICSimTrackMgr::~CUICSimTrackMgr()
{
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
    for (CTrack* track : m_tracks) {
        track->release();
    }
    m_tracks.clear();
    stopTimer();
}

float CUICSimTrackMgr::getMaximum()
{
    // The last index, 9 for ten tracks. Subtracting as float gives -1 for an empty list, where an
    // unsigned size would wrap.
    return static_cast<float>(m_tracks.size()) - 1.0f;
}

UIF::CUIFPresentationModel* CUICSimTrackMgr::entryForValue(float value)
{
    const std::int64_t index = trackIndexOf(value, m_tracks.size());
    return index < 0 ? nullptr : m_tracks[static_cast<std::size_t>(index)];
}

void CUICSimTrackMgr::setValue(float value)
{
    if (value < 0.0f) {
        bool trimmed = false;
        if (!m_hold) {
            std::uint32_t start = 0;
            std::uint32_t end = 0;
            if (getTimeWindow(start, end)) {
                // Within the first four seconds of the clock every sample is recent: nothing to
                // drop (end - 4000 would wrap and drop all but the newest).
                if (end > kHoldMs) {
                    for (CTrack* track : m_tracks) {
                        // With the newest sample of all tracks at 10000, samples before 6000 go. A
                        // track whose own newest is at 5000 still keeps that one, stamped with the
                        // current time.
                        track->trimHistory(end - kHoldMs);
                    }
                }
                trimmed = true;
            }
        } else {
            for (CTrack* track : m_tracks) {
                track->trimHistory(0);
            }
            trimmed = true;
        }
        // This notification comes before the hold flag changes, so isHolding still gives the old
        // state; the one at the end follows the change.
        if (trimmed) {
            notifyObservers();
        }
        // Changes sides even when no track had a sample to trim.
        m_hold = !m_hold;
    } else {
        const std::int64_t index = trackIndexOf(value, m_tracks.size());
        if (index >= 0) {
            CTrack* track = m_tracks[static_cast<std::size_t>(index)];
            track->setVisible(!track->isTrackVisible());
        }
    }
    notifyObservers();
}

UIF::IUIFBitmapProvider* CUICSimTrackMgr::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDrawer(this);
        m_drawer->addRef();
    }
    return m_drawer;
}

void CUICSimTrackMgr::onTimeout(MSGI::CMsgTimer*)
{
    if (m_redrawNeeded) {
        // Cleared before notifying, so a request raised by an observer meanwhile is kept for the
        // next tick.
        m_redrawNeeded = false;
        notifyObservers();
    }
}

void CUICSimTrackMgr::drawTracks(GkThing* target)
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    // Hidden tracks count for the window too, so showing or hiding one does not alter the time
    // scale. Without samples the window is 0 to 0.
    getTimeWindow(start, end);
    std::int32_t index = 0;
    for (CTrack* track : m_tracks) {
        if (track->isTrackVisible()) {
            track->draw(target, start, end, index);
            // Counts visible tracks only, so the labels stack without gaps.
            ++index;
        }
    }
}

bool CUICSimTrackMgr::getTimeWindow(std::uint32_t& start, std::uint32_t& end) const
{
    bool any = false;
    start = 0;
    end = 0;
    for (const CTrack* track : m_tracks) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        if (!track->getTimeRange(first, last)) {
            continue;
        }
        // The flag marks the first track found, as a start of 0 could not be told from a real
        // time. Ranges 2000 to 5000 and 3000 to 9000 give 2000 to 9000.
        if (!any || first < start) {
            start = first;
        }
        if (!any || last > end) {
            end = last;
        }
        any = true;
    }
    return any;
}

std::uint32_t CUICSimTrackMgr::now()
{
    return PFEI::CMsgPFEItemValueChanged::currentTime();
}

std::string CUICSimTrackMgr::registryKey(const std::string& label)
{
    return "Software\\Tolvane\\Kvd\\UICSimKX1\\Track\\" + label;
}

CUICSimTrackMgr::CDrawer::CDrawer(CUICSimTrackMgr* manager) : m_manager(manager) {}

void CUICSimTrackMgr::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    if (widget != nullptr) {
        m_manager->drawTracks(widget);
    }
}

} // namespace UICSim
