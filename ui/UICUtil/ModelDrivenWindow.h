#pragma once
// What the windows that open and close as their model asks share: the window is open while the
// show condition holds and closed when it no longer does, checked on every change of the model;
// it opens in the screen's parent. The derived base supplies the show condition and observes its
// own model. Thread: the UI thread.
#include "ui/UICUtil/DialogContentWindow.h"
#include "ui/UIF/models/CUIFModelCB.h"

namespace UICUtil {

class ModelDrivenWindow : public DialogContentWindow, public UIF::CUIFModelCB {
public:
    // Opens, closes the window as the model now asks.
    void modelChanged() override;

protected:
    // windowName names the window in the trace of a failed opening.
    explicit ModelDrivenWindow(const char* windowName);

    virtual bool isShowCondition() const = 0;
    // Opens the window in the screen's parent.
    void openWindow();

private:
    const char* m_windowName;
};

} // namespace UICUtil
