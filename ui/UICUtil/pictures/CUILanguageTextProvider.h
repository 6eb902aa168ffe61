#pragma once
// A fixed text of the screens in the current language: it keeps the English text and answers, at
// every draw, what the bitmap stream factory's text table of the current language makes of it, so
// a language change shows at the next redraw without building the screen again.
// Thread: the UI thread only.
#include "ui/UIF/models/IUIFTextProvider.h"

#include <string>

namespace UICUtil {

class CUILanguageTextProvider : public UIF::IUIFTextProvider {
public:
    // An empty text is no text (null), as with the simple provider.
    explicit CUILanguageTextProvider(const char* english);

    const char* getText() override;

private:
    std::string m_english;
    bool m_hasText;
};

} // namespace UICUtil
