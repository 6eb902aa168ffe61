#include "machine/UEPExp/CDesignSvg.h"

#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/IStitchCoord.h"
#include "persistence/FSAI/IWriter.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace UEPExp {

namespace {

// The document reaches the writer in pieces of about this size: a large design never holds its
// whole drawing in memory.
constexpr std::size_t kSvgPieceSize = 64 * 1024;

// Drawing positions are whole design units, truncated toward zero.
std::int32_t svgUnits(float value)
{
    return static_cast<std::int32_t>(value);
}

// The document's text on its way to the writer. What the writer answers is not looked at: a
// failing write does not stop the drawing.
class CSvgText {
public:
    explicit CSvgText(FSAI::IWriter& writer) : m_writer(writer) { m_text.reserve(kSvgPieceSize + 512); }
    CSvgText(const CSvgText&) = delete;
    CSvgText& operator=(const CSvgText&) = delete;

    CSvgText& operator<<(std::string_view text)
    {
        m_text.append(text);
        return *this;
    }
    CSvgText& operator<<(std::int32_t value)
    {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        m_text.append(digits, end.ptr);
        return *this;
    }
    // "x,y " with y counted down from top.
    void point(float x, float y, std::int32_t top) { *this << svgUnits(x) << "," << top - svgUnits(y) << " "; }
    void colour(CStopLayer& layer)
    {
        *this << "rgb(" << std::int32_t{layer.red} << "," << std::int32_t{layer.green} << ","
              << std::int32_t{layer.blue} << ")";
    }
    // Passes the text on once a piece is full.
    void pass()
    {
        if (m_text.size() >= kSvgPieceSize) {
            passAll();
        }
    }
    void passAll()
    {
        if (!m_text.empty()) {
            m_writer.write(m_text.data(), static_cast<std::uint32_t>(m_text.size()));
            m_text.clear();
        }
    }

private:
    FSAI::IWriter& m_writer;
    std::string m_text;
};

void endSvgPolyline(CSvgText& text, CStopLayer& layer)
{
    text << "\" style=\"fill:none;stroke: ";
    text.colour(layer);
    text << ";stroke-width:2\"/>\r\n";
}

// Each stop layer's stitches as polylines in its colour. A trim ends the line (the trim point is
// its last point when it is pierced); jumps and inactive points do not: the line runs across them.
void writeSvgStitches(CSvgText& text, CDesign* first, std::int32_t top)
{
    CStitchIterator::CStitchWrapper view;
    for (CDesign* design = first; design != nullptr; design = design->next) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            bool open = false;
            for (CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                view.coordinate = c;
                if (view.isStitch()) {
                    if (!open) {
                        text << "<polyline points=\"\r\n";
                        open = true;
                    }
                    text.point(c->x, c->y, top);
                }
                if (open && c->isTrim()) {
                    endSvgPolyline(text, *layer);
                    open = false;
                }
                text.pass();
            }
            if (open) {
                endSvgPolyline(text, *layer);
            }
        }
    }
}

void writeSvgTrimMarks(CSvgText& text, CDesign* first, std::int32_t top)
{
    for (CDesign* design = first; design != nullptr; design = design->next) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            for (CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                if (!c->isTrim()) {
                    continue;
                }
                text << "<circle cx=\"" << svgUnits(c->x) << "\" cy=\"" << top - svgUnits(c->y)
                     << "\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" fill=\"";
                text.colour(*layer);
                text << "\"/>\r\n";
                text.pass();
            }
        }
    }
}

} // namespace

void writeDesignSvg(CDesign* first, const UEPI::CDesignRect& extent, FSAI::IWriter* writer,
                    UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline)
{
    if (writer == nullptr || !writer->isOk()) {
        return;
    }
    UEPI::IStitchIterator* points = outline.get();

    // The view box starts at the design's origin and grows to the right and upwards to take in the
    // outline, with a margin of two units for its stroke.
    std::int32_t right = extent.right;
    std::int32_t top = extent.top;
    if (points != nullptr) {
        points->reset();
        for (UEPI::IStitchCoord* c = points->next(); c != nullptr; c = points->next()) {
            float x = 0.0F;
            float y = 0.0F;
            c->getPosition(x, y);
            if (svgUnits(x) > right) {
                right = svgUnits(x) + 2;
            }
            if (svgUnits(y) > top) {
                top = svgUnits(y) + 2;
            }
        }
        points->reset();
    }

    CSvgText text(*writer);
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
         << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
            "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11-flat-20030114.dtd\">\r\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << right / 10 << "mm\" height=\"" << top / 10
         << "mm\" viewBox=\"0 0 " << right << " " << top << "\" preserveAspectRatio=\"none\">\r\n"
         << "<g>\r\n";

    if (points != nullptr && points->current() != nullptr) {
        text << "<polygon points=\"\r\n";
        for (UEPI::IStitchCoord* c = points->next(); c != nullptr; c = points->next()) {
            float x = 0.0F;
            float y = 0.0F;
            c->getPosition(x, y);
            text.point(x, y, top);
            text.pass();
        }
        text << "\" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n";
    }

    writeSvgStitches(text, first, top);
    writeSvgTrimMarks(text, first, top);
    text << "</g>\r\n</svg>";
    text.passAll();
    outline.setIterator(nullptr);
}

} // namespace UEPExp
