#pragma once
// A presentation model with a fixed text: it holds one reference on a simple text provider over
// the text (kept as given or copied) and answers it as its text provider.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

class CUIFSimpleTextProvider;

class CUIFSimpleTextPresentationModel : public CUIFPresentationModel {
public:
    CUIFSimpleTextPresentationModel(const char* text, bool copy);
    // Releases the text provider.
    ~CUIFSimpleTextPresentationModel() override;

    IUIFTextProvider* getTextProvider() override;

private:
    CUIFSimpleTextProvider* m_textProvider;
};

} // namespace UIF
