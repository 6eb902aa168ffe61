#pragma once
// A presentation model with a text of the program: it keeps the English text and answers it, at
// every draw, in the current language (CUILanguageTextProvider), so that a list entry or a box
// made before a language change reads in the new language at the next redraw. A text that the
// language's table lacks (a name, a number, a text built at run time) shows as given.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

namespace UICUtil {

class CUILanguageTextModel : public UIF::CUIFSimpleTextPresentationModel {
public:
    // An empty or null text is no text.
    explicit CUILanguageTextModel(const char* english);
};

} // namespace UICUtil
