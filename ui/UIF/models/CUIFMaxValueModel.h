#pragma once
// A read-only value model whose number is a source's maximum plus an offset, with the source's
// range; 0 throughout without a source. Picture, enabled and visible are the source's (none and
// false without one). The source is optional, counted and observed while held; its changes are
// passed on.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFMaxValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFMaxValueModel(CUIFValueModel* source, float offset);
    // Stops observing the source and releases it.
    ~CUIFMaxValueModel() override;

    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    IUIFBitmapProvider* getBitmapProvider() override;
    bool isEnabled() override;
    bool isVisible() override;
    void modelChanged() override;

private:
    float m_offset;
    CUIFValueModel* m_source;
};

} // namespace UIF
