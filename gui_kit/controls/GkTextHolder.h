#pragma once
// The text of a kit object that shows one (buttons, labels, frames, menu items, the edit field):
// the text, the font it is measured and drawn in, and whether the holder keeps its own copy or
// points at the caller's string. A class that is also a GkThing names GkThing first among its
// bases; its overrides of the virtual operations apply to the whole object.
// Thread: UI thread only. An owning holder frees its copy; a borrowing one needs the caller's
// string to stay valid while it uses it.
#include <cstddef>
#include <cstdint>
#include <memory>

struct GkFont;

class GkTextHolder {
public:
    // Entries of the default font table.
    static constexpr int kDefaultFontCount = 16;
    // The longest text a holder takes: its size and buffer are counted in 16 bits. A longer text
    // is refused with an error trace and the holder keeps what it had.
    static constexpr std::size_t kMaxTextLength = 0xFFFF - 33;

    // owns: non-zero makes the holder keep its own copy of every text it is given. A null or
    // empty text leaves the holder without text. The font is DefaultFont(fontIndex).
    GkTextHolder(const char* text, std::uint16_t owns, int fontIndex);
    GkTextHolder(std::uint16_t owns, int fontIndex);
    virtual ~GkTextHolder();

    GkTextHolder(const GkTextHolder&) = delete;
    GkTextHolder& operator=(const GkTextHolder&) = delete;

    // An owning holder copies the text, reusing its buffer when the text fits; a borrowing one
    // keeps the pointer. Null or "" leaves no text (an empty string is never stored).
    virtual void SetText(const char* text);
    // Only stores the font; the holder redraws nothing.
    virtual void SetFont(const GkFont* font);
    virtual const GkFont* GetFont() const;
    // The text's length plus one; 0 without text.
    virtual std::uint16_t GetTextSize() const;

    // Null without text.
    const char* GetText() const { return m_text; }
    // A borrowing holder with a text makes it its own copy, through the virtual SetText so that
    // an override (a maximum length, for one) applies. Nothing happens otherwise.
    void OwnText();

    // The built-in font of the table entry: the 16-pixel font at 0, 1, 6, 7, 8 and 12, the
    // 13-pixel font at the others. Indexes outside 0 to 15 answer entry 0.
    static const GkFont* DefaultFont(int index);

    // Bytes of the holder's own buffer; 0 when it has none.
    std::uint16_t BufferSize() const { return m_bufferSize; }
    bool OwnsText() const { return m_ownsText; }

protected:
    const GkFont* m_font = nullptr;
    // Points into m_buffer when the holder owns its text, at the caller's string otherwise.
    const char* m_text = nullptr;
    std::uint16_t m_textSize = 0;
    std::uint16_t m_bufferSize = 0;
    bool m_ownsText = false;

private:
    // Whether the text can be held; traces the refusal of a longer one.
    static bool Fits(const char* text, std::size_t length);
    void FreeBuffer();
    // Copies the text into the own buffer, which it replaces by one of `length + 1 + spare`
    // bytes when the text does not fit.
    void CopyIn(const char* text, std::size_t length, std::size_t spare);

    std::unique_ptr<char[]> m_buffer;
};
