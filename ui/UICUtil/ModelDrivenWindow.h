#pragma once
// What the windows that open and close as their model asks share: the window is open while the
// show condition holds and closed when it no longer does, checked on every change of the model.
// Opening plays the opening sound, builds the content through buildContent and shows it in a
// dialog over the screen's parent; closing lets the content close itself (and its dialog with
// it). The derived base supplies the show condition and observes its own model.
// Thread: the UI thread.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/CUIFModelCB.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class ModelDrivenWindow : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // The generated window's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* buildContent() = 0;

    // When open: the content closes itself (and its dialog with it).
    void close() override;
    // Opens, closes the window as the model now asks.
    void modelChanged() override;

    bool isOpen() const { return m_open; }
    UIF::CUIFWidget* getContent() const { return m_content; }

protected:
    // windowName names the window in the trace of a failed opening.
    explicit ModelDrivenWindow(const char* windowName);

    virtual bool isShowCondition() const = 0;
    // Plays the opening sound, builds the content and shows it in the screen's parent.
    void openWindow();
    // Shows the new content in a dialog over parent; the default opens it without waiting.
    virtual void showContent(GkThing* parent);
    // The window is closed without closing its content (the content went already).
    void forgetContent();

private:
    const char* m_windowName;
    bool m_open = false;
    UIF::CUIFWidget* m_content = nullptr;
};

} // namespace UICUtil
