#pragma once
// The violated-conditions window: open while conditions stop the machine, closed when none is
// left.
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICUtil/CUIModelViolatedConditions.h"
#include "ui/UICUtil/ModelDrivenWindow.h"

#include <string_view>

namespace UICUtil {

class IUIWinViolatedConditions : public ModelDrivenWindow {
public:
    // A null model stops the program.
    explicit IUIWinViolatedConditions(CUIModelViolatedConditions* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinViolatedConditions() override;

    // "getModel", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelViolatedConditions* getModel() const { return m_model; }

private:
    bool isShowCondition() const override;

    CUIModelViolatedConditions* m_model;
};

} // namespace UICUtil
