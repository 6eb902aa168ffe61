#pragma once
// The maintenance reminder: a modal window, open while a reminder is due. Opening it has the
// dialog's message loop run from the UI thread's kit queue, after the model's delivery, until the
// window closes; the window is open and its content kept from the opening on, so that a model
// change or a close inside the loop finds it consistent.
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UICUtil/ModelDrivenWindow.h"

#include <string_view>

namespace UICUtil {

class IUIWinMaintenance : public ModelDrivenWindow {
public:
    // A null model stops the program.
    explicit IUIWinMaintenance(CUIModelMaintenance* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinMaintenance() override;

    // "getModel", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelMaintenance* getModel() const { return m_model; }

private:
    bool isShowCondition() const override;
    // Modally: the dialog's message loop runs from the kit queue until the window closes.
    void showContent(GkThing* parent) override;

    CUIModelMaintenance* m_model;
};

} // namespace UICUtil
