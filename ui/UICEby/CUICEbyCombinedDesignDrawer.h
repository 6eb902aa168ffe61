#pragma once
// The combined design's pictures.
// CDrawer: the combined design's bitmap provider: a widget bound to the combined design paints the
// selected design (or the whole combination) fitted into itself. It has no bitmap of its own.
// CArtisticViewRedrawTimer: a 700 ms one-shot timer restarted by every change of the design's
// content; when it runs out the artistic view is switched back on and the SVG rendering
// "EBYDesign.svg" of the designs (with the hoop's basting path as outline) is written.
// CCachedDrawing: an off-screen picture of one widget's drawing and the transform it was drawn
// with; its bitmap comes from the bitmap cache. The combined design owns up to three.
// The drawer and the timer keep a plain pointer to the combined design, which owns them; a null
// one is a fatal error.
// Thread: the UI thread; the timer is bound to the thread that makes it.
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstdint>

namespace UICEby {

class CUICEbyCombinedDesign::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CUICEbyCombinedDesign* design);
    const GkBitmap* getBitmap() override { return nullptr; }
    void drawWithoutBitmap(GkThing* widget) override;

private:
    CUICEbyCombinedDesign* m_design;
};

class CUICEbyCombinedDesign::CArtisticViewRedrawTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint32_t kPeriodMs = 700;

    // The second argument is kept for the maker's call; it is not used.
    CArtisticViewRedrawTimer(CUICEbyCombinedDesign* design, std::int32_t unused);
    ~CArtisticViewRedrawTimer() override;
    // Stops the timer when it runs, then starts it once.
    void restart();
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    CUICEbyCombinedDesign* m_design;
};

class CUICEbyCombinedDesign::CCachedDrawing {
public:
    CCachedDrawing() = default;
    // Gives the bitmap back to the cache.
    virtual ~CCachedDrawing();
    CCachedDrawing(const CCachedDrawing&) = delete;
    CCachedDrawing& operator=(const CCachedDrawing&) = delete;

    // Takes a fresh bitmap of the widget's size, keeps a copy of the transform and then moves the
    // transform so that drawing through it lands in the bitmap. Null when no bitmap can be had.
    GkBitmap* begin(const GkThing* widget, CViewTransform& transform);
    // Draws the picture at the widget's top-left corner.
    void blit(GkThing* widget);
    // The picture is of the widget's size and was drawn with this transform.
    bool isValid(const GkThing* widget, const CViewTransform& transform) const;
    GkBitmap* getBitmap() const { return m_bitmap; }

private:
    GkBitmap* m_bitmap = nullptr;
    CViewTransform m_transform;
};

} // namespace UICEby
