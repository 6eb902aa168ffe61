#pragma once
// A presentation model with a text of the program: it keeps the English text and answers it, at
// every draw, in the current language (CUILanguageTextProvider), so that a list entry or a box
// made before a language change reads in the new language at the next redraw. A text that the
// language's table lacks (a name, a number, a text built at run time) shows as given.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UICUtil {

class CUILanguageTextProvider;

class CUILanguageTextModel : public UIF::CUIFPresentationModel {
public:
    // An empty or null text is no text.
    explicit CUILanguageTextModel(const char* english);
    // Releases the text provider.
    ~CUILanguageTextModel() override;

    CUILanguageTextModel(const CUILanguageTextModel&) = delete;
    CUILanguageTextModel& operator=(const CUILanguageTextModel&) = delete;

    UIF::IUIFTextProvider* getTextProvider() override;

private:
    CUILanguageTextProvider* m_textProvider;
};

} // namespace UICUtil
