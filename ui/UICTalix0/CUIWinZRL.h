#pragma once
// The stitch-regulator sewing screen until its generated screen exists: a panel with the window's
// name.
// Thread: the UI thread. Built with its sub-application, which outlives it.
#include "ui/UICSew/CUICSewWin.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CUIWinZRL : public UICSew::CUICSewWin {
public:
    static constexpr const char* kWindowName = "CUIWinZRL";

    // The sub-application must be given (assertion of the base).
    explicit CUIWinZRL(UICSew::CUICSewApp* app);
    // Closes the screen.
    ~CUIWinZRL() override;

    // Builds the screen into the parent; nothing when it is shown already or the parent is null.
    void show(GkThing* parent);
    // The screen goes (its widgets later, as the kit deletes them).
    void close() override;

    bool isShown() const { return m_content != nullptr; }
    UIF::CUIFWidget* getContent() const { return m_content; }

private:
    UIF::CUIFWidget* m_content = nullptr;
};

} // namespace UICTalix0
