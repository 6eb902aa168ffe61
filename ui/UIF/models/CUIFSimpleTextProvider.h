#pragma once
// A text provider over a C string. Without copying it keeps the pointer as given (the screens
// pass string literals that live as long as the program); with copying it keeps a copy of its
// own of a non-empty text, and no text (null) for a null or empty one.
// Thread: the UI thread only.
#include "ui/UIF/models/IUIFTextProvider.h"

namespace UIF {

class CUIFSimpleTextProvider : public IUIFTextProvider {
public:
    CUIFSimpleTextProvider(const char* text, bool copy);
    ~CUIFSimpleTextProvider() override;
    CUIFSimpleTextProvider(const CUIFSimpleTextProvider&) = delete;
    CUIFSimpleTextProvider& operator=(const CUIFSimpleTextProvider&) = delete;

    const char* getText() override;

private:
    const char* m_text;
    bool m_ownsCopy;
};

} // namespace UIF
