#pragma once
// The combined design's pictures.
// CDrawer: the combined design's bitmap provider: a widget bound to the combined design paints the
// selected design (or the whole combination) fitted into itself. It has no bitmap of its own.
// CArtisticViewRedrawTimer: a 700 ms one-shot timer restarted by every change of the design's
// content; when it runs out the artistic view is switched back on.
// Both keep a plain pointer to the combined design, which owns them; a null one is a fatal error.
// FIXME: the drawer paints nothing yet and the timer writes no SVG rendering of the designs; both
// wait for the drawing of the combined design.
// Thread: the UI thread; the timer is bound to the thread that makes it.
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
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

} // namespace UICEby
