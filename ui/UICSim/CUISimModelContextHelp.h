#pragma once
// Drives the help panel of the simulation window: when the pointer rests over a control, the
// panel shows that control's help page; when it stays there, the page waits, scrolls down a pixel
// at a time, waits at the end and starts again at the top. The first help panel that draws with
// the model becomes its panel.
// Thread: the UI thread (pointer events, timer ticks and drawing all arrive there). Counted: the
// last release deletes it.
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "gui_kit/core/GkPosition.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <string>

namespace UIF {
class CUIFHTMLPanel;
}

namespace UICSim {

class CUISimModelContextHelp : public UIF::CUIFPresentationModel,
                               public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                               public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // The timer periods of the cycle, in milliseconds.
    static constexpr std::uint32_t kRestMs = 600;
    static constexpr std::uint32_t kWaitMs = 8000;
    static constexpr std::uint32_t kStepMs = 100;
    static constexpr std::uint32_t kEndMs = 4000;

    CUISimModelContextHelp() = default;
    // Stops the timer; the help panel is not the model's.
    ~CUISimModelContextHelp() override;

    // While no help panel is known, a help panel that draws with the model becomes it.
    void prepareWidget(UIF::CUIFWidget* widget) override;
    // Any pointer event restarts the 600 ms rest once a help panel is known.
    void onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged* message) override;
    // Shows the page under the pointer, or waits and scrolls the page shown.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The help page of the deepest visible widget at the screen point, else of its nearest
    // ancestor widget that has one; null when none has.
    static const char* findHelpPage(GkPosition point);

    const std::string& getCurrentPage() const { return m_currentPage; }
    UIF::CUIFHTMLPanel* getHelpPanel() const { return m_helpPanel; }
    // The flag that all context-help models share: scrolling has begun on the page shown.
    static bool isAutoScrollArmed() { return s_autoScroll; }
    static void setAutoScrollArmed(bool armed) { s_autoScroll = armed; }

private:
    std::string m_currentPage;
    UIF::CUIFHTMLPanel* m_helpPanel = nullptr;
    static bool s_autoScroll;
};

} // namespace UICSim
