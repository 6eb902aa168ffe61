/*
 * Turns a kept English text into the current language's one, or null.
 */
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"

#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"

namespace UICUtil {

// m_hasText is computed from m_english, so m_english must stay declared first.
CUILanguageTextProvider::CUILanguageTextProvider(const char* english)
    : m_english(english != nullptr ? english : ""), m_hasText(!m_english.empty())
{
}

const char* CUILanguageTextProvider::getText()
{
    return m_hasText ? CUIBitmapStreamFactory::languageText(m_english.c_str()) : nullptr;
}

} // namespace UICUtil
