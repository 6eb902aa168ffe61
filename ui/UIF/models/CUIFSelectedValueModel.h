#pragma once
// A read-only value model over a presentation model's flag: 1.0 while the source is selected (or
// active, when built to use that flag), else 0; its range is 0 to 1.0. Picture, text, enabled,
// selected and visible are the source's (none and false without one). The source is optional,
// counted and observed while held; its changes are passed on.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

class CUIFSelectedValueModel : public CUIFValueModel, public CUIFModelCB {
public:
    CUIFSelectedValueModel(CUIFPresentationModel* source, bool useActive);
    // Stops observing the source and releases it.
    ~CUIFSelectedValueModel() override;

    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    IUIFBitmapProvider* getBitmapProvider() override;
    IUIFTextProvider* getTextProvider() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    void modelChanged() override;

private:
    bool m_useActive;
    CUIFPresentationModel* m_source;
};

} // namespace UIF
