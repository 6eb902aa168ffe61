#pragma once
// A read-only value model that shows a source's number plus a fixed increment and, when an
// increment model is given, plus the increment model's number as well. Its range is the source's
// moved the same way (the increment model's minimum and maximum added), and 0 without a source.
// Both models are optional, counted and observed while held; a change of either is passed on. The
// flags (active, enabled, selected) are the source's when it says so, else the increment model's;
// visible is the source's (true without one), falling back to the increment model's when the
// source says not visible.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFIncrementedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFIncrementedValueModel(CUIFValueModel* source, float increment);
    // The increment is 0: the increment model's number alone is added to the source's.
    CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* incrementModel);
    // Stops observing both models and releases them.
    ~CUIFIncrementedValueModel() override;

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
    float m_increment;
    CUIFValueModel* m_source;
    CUIFValueModel* m_incrementModel;
};

} // namespace UIF
