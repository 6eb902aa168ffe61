#pragma once
// The bobbin-winder speed window: open while the winder is switched on (the model's show flag);
// every other change of the model while it is shown builds the layout again with the new values.
// Its parameter adapters are the model's, so that the window sets the winding speed there.
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"
#include "ui/UICUtil/ModelDrivenWindow.h"

#include <string_view>

namespace UICUtil {

class IUIWinBobbinWinderSpeed : public ModelDrivenWindow {
public:
    // A null model stops the program.
    explicit IUIWinBobbinWinderSpeed(CUIModelBobbinWinderSpeed* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinBobbinWinderSpeed() override;

    // Opens, closes, rebuilds the window as the model now asks.
    void modelChanged() override;
    // The parameter adapter of the model's parameters (the winding speed), or the window's own
    // while the model has none.
    UICI::CUIParamAdapter* getParamAdapter(int parameterId) override;
    // "getModel", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelBobbinWinderSpeed* getModel() const { return m_model; }

private:
    bool isShowCondition() const override;

    CUIModelBobbinWinderSpeed* m_model;
};

} // namespace UICUtil
