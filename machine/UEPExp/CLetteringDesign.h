#pragma once
// A design whose one stop layer is built from a text and a font. The font is an ordinary design
// file: each of its stop layers is the glyph of one character, the i-th of the character set for
// the i-th layer. Each layout rebuilds the design's stop layer from the glyphs' moves, straight
// (left to right, or downwards for a vertical font) or along a circular arc, and applies every
// transformation the lettering was given since. Thread: the embroidery UI's. Owned by its combined
// design, which gives it the character set before the font is read.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ILetteringData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UEPExp {

class CLetteringDesign : public CDesign, public UEPI::ILetteringData {
public:
    static constexpr int kStraight = 0;
    static constexpr int kArc = 1;

    explicit CLetteringDesign(FwThread* thread = nullptr, CCombinedDesign* owner = nullptr);
    ~CLetteringDesign() override;

    // Keeps the thread of the design's stop layer in the font's first glyph for the next layout,
    // then clears the design.
    void clear() override;
    UEPI::ILetteringData* getLetteringData() override { return this; }
    // Records the transformation for the layouts to come, then applies it.
    void transform(const UEPI::CTransformation& transformation) override;
    // Reads the font: the design's stop layers become the glyphs, then the font is prepared.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    const char* getText() override { return m_text.c_str(); }
    // Stores mode and curvature and lays the text out again: straight with curvature 0, else on an
    // arc (nothing without a text).
    void setLayout(int mode, float curvature) override;
    // A changed spacing (design units) lays the text out again in the stored mode.
    void setSpacing(int spacing) override;
    // Lays the text out straight; the current text changes nothing. A null text is an empty one.
    void setText(const char* text) override;

    // The characters of the glyphs, in font order, as parseText reads them. Before the font.
    void setCharacterSet(const char* text);

    // The character codes of a text: one per byte (signed), 0x80 the euro sign 8364, "&#N;" with
    // one to nine digits the code N.
    static std::vector<std::int32_t> parseText(const char* text);
    // The place of the code in the character set, or -1.
    int findCharacter(std::int32_t code) const;
    // The glyph of the code, or null.
    CStopLayer* getGlyph(std::int32_t code) const;
    // After the font is read: splits or drops glyphs with moves beyond one record, finds out
    // whether the font writes downwards and derives a space from the glyph of 0 when it has none.
    void prepareFont();
    // Deletes the glyphs whose characters the current text does not use (the space stays).
    void pruneFont();
    void layoutOnArc();
    void layoutOnArcVertical();
    // The design's own transformation with the stored one, without recording it again.
    void applyStoredTransformation();

    CStopLayer* getFont() const { return m_font; }
    const std::vector<std::int32_t>& getCharacterSet() const { return m_characterSet; }
    bool isVerticalFont() const { return m_vertical; }
    int getLayoutMode() const { return m_mode; }
    float getCurvature() const { return m_curvature; }
    int getSpacing() const { return m_spacing; }
    const UEPI::CTransformation& getStoredTransformation() const { return m_stored; }

private:
    // The glyph of the code, else the space's, else null.
    CStopLayer* glyphOrSpace(std::int32_t code) const;
    // Where the next layout starts: see NOTE 1.
    void startPen(std::int32_t& x, std::int32_t& y);
    // A new stop layer in the font's thread with two jumps at the pen; null (traced) when the
    // coordinate pool gives out.
    CStopLayer* startLayer(std::int32_t x, std::int32_t y);
    // Appends the moves of glyph at the pen; trace writes each move at Info.
    void drawGlyph(CStopLayer& layer, CStopLayer& glyph, std::int32_t& x, std::int32_t& y, bool trace);
    void layoutStraight();
    void layoutArc(bool vertical);
    void relayoutStraight();
    // Unlinks glyph (and its code) from the font and deletes it.
    void dropGlyph(CStopLayer* glyph);

    int m_mode = kStraight;
    float m_curvature = 0.0F;
    int m_spacing = 0;
    bool m_vertical = false;
    std::vector<std::int32_t> m_characterSet;
    std::string m_text;
    UEPI::CTransformation m_stored;
    CStopLayer* m_font = nullptr;
};

} // namespace UEPExp
