#pragma once
// A window with a strip of tabs along its top (style 0x0100) or bottom edge and one page window
// per tab. Choosing a tab by pointer or keys shows that tab's page in the client area, less 4
// pixels on every side, and reports the tab to the parent as signal 8 with the tab's index as the
// payload's long value. While the tabs do not all fit, a value stepper at the strip's far end moves
// the run of visible tabs.
// Colour slots: 0 the page area and the other tabs, 1 the current tab, 2 the other tabs' text,
// 3 the current tab's text.
// Thread: UI thread. The window owns its pages; only the current page is a child at a time.
#include "gui_kit/core/GkWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GkFont;
class GkValueStepper;

class GkTabWindow : public GkWindow {
public:
    static constexpr std::uint8_t kTabWindowThing = 158;
    // Style bits beside the frame style.
    static constexpr std::uint16_t kTabsOnTop = 0x0100;
    static constexpr std::uint16_t kTextTabs = 0x0400;
    static constexpr std::uint16_t kStepperId = 1000;
    static constexpr std::uint8_t kSignalTab = 8;
    static constexpr int kTabFontIndex = 13;

    // Tabs of text with style 0x0400; every tab starts without text and without page.
    GkTabWindow(const GkRectangle& rect, std::uint16_t style, std::uint8_t tabCount);
    // Deletes the pages that are not children; the current one goes with the children.
    ~GkTabWindow() override;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    void DrawFrame(bool fill) override;

    // A copy of the text (none clears it); only for text tabs and an index below the tab count.
    void SetTabText(std::uint8_t index, const char* text);
    // The old page is deleted; the new one is shown at once when it is the current tab's and the
    // window is visible.
    void SetPage(std::uint8_t index, GkWindow* page);
    // An index at or beyond the tab count or equal to the current tab changes nothing.
    void SelectTab(std::uint8_t index);

    std::uint8_t CurrentTab() const { return m_current; }
    std::uint8_t TabCount() const { return m_count; }
    std::uint8_t FirstVisibleTab() const { return m_firstVisible; }
    std::uint8_t VisibleTabCount() const { return m_visibleCount; }
    std::int16_t TabWidth() const { return m_tabWidth; }
    std::int16_t TabHeight() const { return m_tabHeight; }
    GkWindow* Page(std::uint8_t index) const { return index < m_count ? m_pages[index] : nullptr; }
    GkValueStepper* Stepper() const { return m_stepper; }

private:
    bool TabsOnTop() const { return (m_style & kTabsOnTop) != 0; }
    bool ThickFrame() const { return (m_style & kFrameMask) == kFrameThick; }
    // Measures the tabs, places the client area beside the strip and the stepper when the tabs do
    // not all fit.
    void LayoutTabs();
    void ShowCurrentPage(bool draw);
    void RemoveCurrentPage();
    void RedrawStrip();
    void FocusPage();
    // Key 9: the window takes the input focus, or the window's own handling when it has it.
    std::int16_t TakeFocus(const GkMessage& message);
    void DrawTab(std::uint8_t index, const GkRectangle& row);
    void DeleteStepper();
    const char* TabText(std::uint8_t index) const;

    std::vector<std::optional<std::string>> m_texts;
    std::vector<GkWindow*> m_pages;
    const GkFont* m_font;
    GkValueStepper* m_stepper = nullptr;
    std::uint8_t m_current = 0;
    std::uint8_t m_count;
    std::uint8_t m_visibleCount = 0;
    std::uint8_t m_firstVisible = 0;
    std::int16_t m_tabWidth = 0;
    std::int16_t m_tabHeight = 0;
};
