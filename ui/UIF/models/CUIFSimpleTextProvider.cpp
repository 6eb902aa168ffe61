/*
 * Serves a text that is either borrowed or copied, and frees it only when it was copied.
 */
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cstring>

namespace UIF {

namespace {

const char* uifCopyOf(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return nullptr;
    }
    // One byte more for the terminator: "abc" takes 4.
    const std::size_t bytes = std::strlen(text) + 1;
    char* copy = new char[bytes];
    std::memcpy(copy, text, bytes);
    return copy;
}

} // namespace

CUIFSimpleTextProvider::CUIFSimpleTextProvider(const char* text, bool copy)
    : m_text(copy ? uifCopyOf(text) : text), m_ownsCopy(copy)
{
}

CUIFSimpleTextProvider::~CUIFSimpleTextProvider()
{
    if (m_ownsCopy) {
        // The owned text may be null, which delete[] accepts.
        delete[] m_text;
    }
}

const char* CUIFSimpleTextProvider::getText()
{
    return m_text;
}

} // namespace UIF
