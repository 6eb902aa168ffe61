#pragma once
// A value model that takes its number, range, entries, picture, text, help page and enabled flag
// from one value model and its active, selected and visible flags from a presentation model (a
// value button whose look follows another setting). Both models are required, counted and
// observed while held (the value model first); a change of either is passed on.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFValueStateModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFValueStateModel(CUIFValueModel* valueModel, CUIFPresentationModel* stateModel);
    // Stops observing both models and releases them.
    ~CUIFValueStateModel() override;

    IUIFBitmapProvider* getBitmapProvider() override;
    IUIFTextProvider* getTextProvider() override;
    const char* getHelpPage() override;
    bool isActive() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    float getDefaultValue() override;
    float getMaximum() override;
    float getMinimum() override;
    CUIFPresentationModel* entryForValue(float value) override;
    float getDisplayValue() override;
    CUIFPresentationModel* getSelectedEntry() override;
    float getValue() override;
    void setValue(float value) override;
    void modelChanged() override;

private:
    CUIFPresentationModel* m_stateModel;
    CUIFValueModel* m_valueModel;
};

} // namespace UIF
