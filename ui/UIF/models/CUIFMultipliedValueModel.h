#pragma once
// A read-only value model that shows a source's number multiplied by a fixed factor and, when a
// factor model is given, by the factor model's number as well. Its range follows the source's:
// a negative factor swaps the source's minimum and maximum. Both models are optional, counted and
// observed while held; a change of either is passed on. The flags (active, enabled, selected) are
// the source's when it says so, else the factor model's; visible is the source's (true without
// one), falling back to the factor model's when the source says not visible.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFMultipliedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFMultipliedValueModel(CUIFValueModel* source, float factor);
    // The factor is 1.0: the factor model's number alone scales the source's.
    CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel);
    // Stops observing both models and releases them.
    ~CUIFMultipliedValueModel() override;

    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    IUIFBitmapProvider* getBitmapProvider() override;
    bool isActive() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    void modelChanged() override;

private:
    float m_factor;
    CUIFValueModel* m_source;
    CUIFValueModel* m_factorModel;
};

} // namespace UIF
