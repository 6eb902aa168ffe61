#pragma once
// A window whose content the generated window builds and that shows in a dialog: opening plays
// the opening sound, builds the content through buildContent and shows it in a dialog over the
// given parent; closing lets the content close itself (and its dialog with it). The derived base
// decides when it opens. Thread: the UI thread.
#include "ui/UICI/IUIWinAdapter.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class DialogContentWindow : public UICI::IUIWinAdapter {
public:
    // The generated window's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* buildContent() = 0;

    // When open: the content closes itself (and its dialog with it).
    void close() override;
    // When open: the content is removed from its dialog and deleted now, so that the models it
    // holds are released before the window's owner lets them go (the program's end); the dialog,
    // left without content, closes itself.
    void closeAtOnce();

    bool isOpen() const { return m_open; }
    UIF::CUIFWidget* getContent() const { return m_content; }

protected:
    DialogContentWindow() = default;

    // Plays the opening sound, builds the content and shows it in parent (a screen).
    void openContentIn(GkThing* parent);
    // Shows the new content in a dialog over parent; the default opens it without waiting.
    virtual void showContent(GkThing* parent);

private:
    bool m_open = false;
    UIF::CUIFWidget* m_content = nullptr;
};

} // namespace UICUtil
