#pragma once
// A strip-chart recorder of ten signals of the emulator (handwheel, motor axes, needle-bar magnet,
// brake, main-drive speed): each track samples its item whenever it changes and is drawn against
// time in its own colour with its label. As a value model the manager lists the tracks as its
// entries (selected while visible): setting a track's index toggles it, setting a negative value
// alternates between keeping the last four seconds and keeping only the newest sample. Its bitmap
// provider draws the visible tracks; its timer asks the widgets to redraw at most every 200 ms.
// Which tracks are visible is kept per track in the registry.
// Thread: the UI thread (the tracks' receivers and the timer bind to the thread that builds the
// manager). Counted: the window base holds one reference.
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MMU {
class CUntypedMemPool;
}

namespace platform {
class RegistryStore;
}

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSim {

class CUICSimTrackMgr : public UIF::CUIFValueModel, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    class CDrawer;
    class CTrack;

    static constexpr std::uint32_t kRedrawMs = 200;
    // The time a hold keeps before the newest sample.
    static constexpr std::uint32_t kHoldMs = 4000;

    // Makes the ten tracks and starts the redraw timer. The tracks keep their visibility in the
    // store (null: the machine's registry), which must outlive the manager.
    explicit CUICSimTrackMgr(platform::RegistryStore* store = nullptr);
    // Releases the drawer and the tracks, then stops the timer.
    ~CUICSimTrackMgr() override;

    float getDefaultValue() override { return -1.0f; }
    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    // The track of that index, none outside the list.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // An index toggles that track's visibility, a negative value the hold (see the head comment);
    // the observers hear of every set.
    void setValue(float value) override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    void onTimeout(MSGI::CMsgTimer* message) override;

    // Draws the visible tracks into the widget, each shifted down by its place among them.
    virtual void drawTracks(GkThing* target);

    // Over all tracks with samples: the earliest first and the latest last sample time. False and
    // (0, 0) while no track holds a sample.
    bool getTimeWindow(std::uint32_t& start, std::uint32_t& end) const;

    void setRedrawNeeded() { m_redrawNeeded = true; }
    bool isRedrawNeeded() const { return m_redrawNeeded; }
    bool isHolding() const { return m_hold; }
    std::size_t getTrackCount() const { return m_tracks.size(); }
    CTrack* getTrack(std::size_t index) const { return m_tracks[index]; }
    platform::RegistryStore& getRegistry() const { return *m_store; }

    // The time of the samples and of the holds: milliseconds of the framework's clock.
    static std::uint32_t now();
    // The registry key of a track's visibility.
    static std::string registryKey(const std::string& label);

private:
    platform::RegistryStore* m_store;
    bool m_redrawNeeded = true;
    bool m_hold = false;
    CDrawer* m_drawer = nullptr;
    std::vector<CTrack*> m_tracks;
};

// The bitmap provider of the manager: draws the tracks into the widget; no picture of its own.
// Owned (counted) by the manager, which it does not count.
class CUICSimTrackMgr::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CUICSimTrackMgr* manager);

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CUICSimTrackMgr* m_manager;
};

// One signal: its samples (at most 5000, from the pool "Simulation CTrack::CHistory") and how it
// is drawn. As the manager's entry it shows the label and is selected while visible.
class CUICSimTrackMgr::CTrack : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                                public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
                                public UIF::CUIFDefaultPresentationModel {
public:
    // One sample: the value, its time, and the value drawn (the same).
    struct CSample {
        double value = 0.0;
        std::uint32_t time = 0;
        double drawn = 0.0;

        static void* operator new(std::size_t size);
        static void operator delete(void* block);
    };

    static constexpr std::size_t kMaxSamples = 5000;
    static constexpr std::uint32_t kPoolBlocks = 50000;
    // An angle track joins samples closer than this with a straight line, others with a step.
    static constexpr std::uint32_t kStraightMs = 500;

    // Reads the visibility from the registry (default: angle) and subscribes to the item.
    CTrack(const std::string& itemName, bool angle, const UIF::CUIFColor& colour, const std::string& label,
           CUICSimTrackMgr* manager, double min, double max);
    // Leaves the item and gives every sample back.
    ~CTrack() override;

    void onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message) override;
    void onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message) override;
    // Draws the track into the target for the time window, shifted down by index pixels.
    virtual void draw(GkThing* target, std::uint32_t start, std::uint32_t end, std::int32_t index);

    bool isSelected() override { return m_visible; }
    UIF::IUIFTextProvider* getTextProvider() override;

    // Appends; drops the oldest beyond 5000; a visible track asks the manager for a redraw.
    void addSample(double value, std::uint32_t time);
    // Stores whether the track is drawn and writes it to the registry. (The entry itself stays
    // visible in a list: the track's visibility is its selected state.)
    void setVisible(bool visible) override;
    bool isTrackVisible() const { return m_visible; }
    bool getTimeRange(std::uint32_t& first, std::uint32_t& last) const;
    void clearHistory();
    // t non-zero: drops the samples older than t but the newest; t 0: keeps only the newest. The
    // one sample left is stamped now.
    void trimHistory(std::uint32_t t);

    const std::string& getLabel() const { return m_label; }
    const std::string& getItemName() const { return m_itemName; }
    bool isAngle() const { return m_angle; }
    std::int32_t getSampleCount() const { return m_sampleCount; }
    // The sample at that place, the oldest at 0; index below the sample count.
    const CSample& getSample(std::int32_t index) const;
    std::uint32_t getColour() const;

    // The pool of every track's samples, made on first use and ended with the framework.
    static MMU::CUntypedMemPool& getPool();

private:
    UIF::CUIFColor m_colour;
    bool m_angle;
    bool m_visible;
    std::string m_itemName;
    double m_max;
    double m_min;
    std::int32_t m_sampleCount = 0;
    std::string m_label;
    // A ring of kMaxSamples + 1 places (made with the first sample); the oldest at m_first.
    std::vector<CSample*> m_samples;
    std::size_t m_first = 0;
    CUICSimTrackMgr* m_manager;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

} // namespace UICSim
