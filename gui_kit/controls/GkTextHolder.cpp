/*
 * Keeps one text pointer that serves both modes: it points into the holder's own buffer or at the
 * caller's string, so readers need not ask which. Construction and SetText take the same path:
 * measure, refuse what is too long, copy or borrow, and last record the length plus one. Only the
 * owning mode makes a buffer, which then serves later texts until the text is cleared or outgrows
 * it.
 */
#include "gui_kit/controls/GkTextHolder.h"

#include "gui_kit/core/GkTrace.h"
#include "gui_kit/screen/GkFont.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Spare bytes of a buffer made at construction and of one made when a longer text comes.
constexpr std::size_t kHolderConstructionSpare = 16;
// Together with kMaxTextLength this keeps m_bufferSize within 16 bits: 65502 characters + 1 + 32 =
// 65535. A larger spare needs a lower maximum, or the stored size wraps.
constexpr std::size_t kHolderGrowthSpare = 32;

// true: the 16-pixel font; false: the 13-pixel font.
constexpr bool kHolderFontIsLarge[GkTextHolder::kDefaultFontCount] = {
    true, true, false, false, false, false, true, true, true, false, false, false, true, false, false, false};

std::size_t HolderLengthOf(const char* text)
{
    return text == nullptr ? 0 : std::strlen(text);
}

} // namespace

GkTextHolder::GkTextHolder(const char* text, std::uint16_t owns, int fontIndex)
    : m_font(DefaultFont(fontIndex)), m_ownsText(owns != 0)
{
    const std::size_t length = HolderLengthOf(text);
    if (length == 0 || !Fits(text, length)) {
        return;
    }
    if (m_ownsText) {
        CopyIn(text, length, kHolderConstructionSpare);
    } else {
        m_text = text;
    }
    m_textSize = static_cast<std::uint16_t>(length + 1);
}

GkTextHolder::GkTextHolder(std::uint16_t owns, int fontIndex) : GkTextHolder(nullptr, owns, fontIndex) {}

GkTextHolder::~GkTextHolder() = default;

void GkTextHolder::SetText(const char* text)
{
    const std::size_t length = HolderLengthOf(text);
    // A refusal comes before any member changes, which is what lets the old text survive it.
    if (length != 0 && !Fits(text, length)) {
        return;
    }
    if (length == 0) {
        if (m_ownsText) {
            FreeBuffer();
        }
        m_text = nullptr;
        m_textSize = 0;
        return;
    }
    if (m_ownsText) {
        CopyIn(text, length, kHolderGrowthSpare);
    } else {
        m_text = text;
    }
    m_textSize = static_cast<std::uint16_t>(length + 1);
}

void GkTextHolder::SetFont(const GkFont* font)
{
    m_font = font;
}

const GkFont* GkTextHolder::GetFont() const
{
    return m_font;
}

std::uint16_t GkTextHolder::GetTextSize() const
{
    return m_textSize;
}

void GkTextHolder::OwnText()
{
    if (m_ownsText || m_text == nullptr) {
        return;
    }
    // The flag must be set before SetText runs, or the pointer would be borrowed again. The text
    // fields are cleared first so that an override which refuses the text leaves an empty holder,
    // not an owning one that points at the caller's string.
    const char* borrowed = m_text;
    m_text = nullptr;
    m_textSize = 0;
    m_ownsText = true;
    SetText(borrowed);
}

const GkFont* GkTextHolder::DefaultFont(int index)
{
    if (index < 0 || index >= kDefaultFontCount) {
        index = 0;
    }
    return kHolderFontIsLarge[index] ? GkBuiltInFont16() : GkBuiltInFont13();
}

bool GkTextHolder::Fits(const char* text, std::size_t length)
{
    if (length <= kMaxTextLength) {
        return true;
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  "GkTextHolder::SetText: a text of %zu characters (\"%.16s...\") is longer than %zu", length, text,
                  kMaxTextLength);
    GkTrace::g_trace.line(TCSI::kTraceError, line);
    return false;
}

void GkTextHolder::FreeBuffer()
{
    m_buffer.reset();
    m_bufferSize = 0;
}

void GkTextHolder::CopyIn(const char* text, std::size_t length, std::size_t spare)
{
    // A buffer made for "abc" at construction has 4 + 16 = 20 bytes: 19 characters are then copied
    // in place, while 20 need a new one of 21 + 32 = 53.
    if (length + 1 > m_bufferSize) {
        // The text may lie in the old buffer (a class passing its own text back): copy before freeing.
        std::unique_ptr<char[]> buffer(new char[length + 1 + spare]);
        std::memcpy(buffer.get(), text, length + 1);
        m_buffer = std::move(buffer);
        m_bufferSize = static_cast<std::uint16_t>(length + 1 + spare);
    } else {
        // The source may be a later part of this same buffer, so the ranges can overlap and memcpy
        // would not do.
        std::memmove(m_buffer.get(), text, length + 1);
    }
    m_text = m_buffer.get();
}
