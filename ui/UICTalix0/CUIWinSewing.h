#pragma once
// The sewing screen until its generated screen exists: a panel with the window's name, the stitch
// preview of the selected combination (400 x 200, drawn by the combination preview's drawer of the
// sewing UI controller) and the controller's pattern-number text (what was typed as a number, "???"
// for a number without a stitch).
// Thread: the UI thread. Built with its sub-application, which outlives it.
#include "ui/UICSew/CUICSewWin.h"

#include <cstdint>

class GkThing;

namespace UIF {
class CUIFPanel;
class CUIFWidget;
} // namespace UIF

namespace UICTalix0 {

class CUIWinSewing : public UICSew::CUICSewWin {
public:
    static constexpr const char* kWindowName = "CUIWinSewing";
    // The preview's place on the screen.
    static constexpr std::int16_t kPreviewX = 40;
    static constexpr std::int16_t kPreviewY = 28;
    static constexpr std::uint16_t kPreviewWidth = 400;
    static constexpr std::uint16_t kPreviewHeight = 200;

    // The sub-application must be given (assertion of the base).
    explicit CUIWinSewing(UICSew::CUICSewApp* app);
    // Closes the screen.
    ~CUIWinSewing() override;

    // Builds the screen into the parent; nothing when it is shown already or the parent is null.
    // Without a sewing UI controller the screen has no preview and no number text.
    void show(GkThing* parent);
    // The screen goes (its widgets later, as the kit deletes them).
    void close() override;

    bool isShown() const { return m_content != nullptr; }
    UIF::CUIFWidget* getContent() const { return m_content; }
    // The preview while shown, else null.
    UIF::CUIFPanel* getPreview() const { return m_preview; }

private:
    UIF::CUIFWidget* m_content = nullptr;
    UIF::CUIFPanel* m_preview = nullptr;
};

} // namespace UICTalix0
