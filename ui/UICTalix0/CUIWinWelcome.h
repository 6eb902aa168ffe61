#pragma once
// The welcome screen until its generated screen exists: the welcome text on a plain panel that
// covers the machine screen.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinWelcome.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CUIWinWelcome : public UICUtil::IUIWinWelcome {
public:
    CUIWinWelcome() = default;
    // Closes the screen.
    ~CUIWinWelcome() override;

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
