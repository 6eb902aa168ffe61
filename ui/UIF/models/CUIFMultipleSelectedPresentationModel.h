#pragma once
// A presentation model that combines two others (either may be missing): enabled, selected and
// visible when the first model exists and says so, else when the second does; with neither model
// all three are false. It counts and observes both, and passes each change of either on to its
// own observers. Active and the help page keep the defaults.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

class CUIFMultipleSelectedPresentationModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    CUIFMultipleSelectedPresentationModel(CUIFPresentationModel* first, CUIFPresentationModel* second);
    // Stops observing both models and releases them.
    ~CUIFMultipleSelectedPresentationModel() override;

    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    void modelChanged() override;

private:
    CUIFPresentationModel* m_first;
    CUIFPresentationModel* m_second;
};

} // namespace UIF
