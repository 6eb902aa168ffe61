#pragma once
// A presentation model with a fixed text: it holds one reference on a text provider, a simple one
// over the text (kept as given or copied) or one given, and answers it as its text provider.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

class IUIFTextProvider;

class CUIFSimpleTextPresentationModel : public CUIFPresentationModel {
public:
    CUIFSimpleTextPresentationModel(const char* text, bool copy);
    // Takes a reference on the provider, which answers the text (a text looked up at every draw, say).
    explicit CUIFSimpleTextPresentationModel(IUIFTextProvider* provider);
    // Releases the text provider.
    ~CUIFSimpleTextPresentationModel() override;

    IUIFTextProvider* getTextProvider() override;

private:
    IUIFTextProvider* m_textProvider;
};

} // namespace UIF
