/*
 * Keeps a font as a list of stop layers and lays text out from it as the stitches of a single
 * layer. readFrom moves the layers it reads into m_font; setText then draws the glyphs in a
 * straight line, layoutArc draws turned copies along an arc. The glyph at one position of m_font
 * belongs to the code at the same position of m_characterSet, so both lists have to change
 * together. The stored transformation comes last, from setText itself or from setLayout after an
 * arc.
 */
#include "machine/UEPExp/CLetteringDesign.h"

#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/MSBI/ExpRecords.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace UEPExp {

namespace {

constexpr std::int32_t kSpaceCode = 32;
constexpr std::int32_t kZeroCode = 48;
constexpr std::int32_t kOneCode = 49;
constexpr std::int32_t kEuroCode = 8364;
// The glyph of 1 of a font that writes downwards ends this far below or above where it began.
constexpr float kVerticalRise = 30.0F;
// A derived space is this part of the glyph of 0: wide for a font that writes to the right, high
// for one that writes downwards.
constexpr float kSpaceWidth = 0.6F;
constexpr float kSpaceHeight = 0.7F;
// The radius of the arc at curvature c is kArcScale / (|c| + kArcOffset) design units.
constexpr double kArcScale = 350.0;
// Keeps the radius finite: it stays below 350 / 0.04 = 8750 units however flat the arc, and a
// curvature of 0.31 gives 350 / 0.35 = 1000.
constexpr double kArcOffset = 0.04;
// How much of the difference between the outer and the inner arc of a glyph moves the next one.
constexpr double kHorizontalShare = 0.75;
constexpr double kVerticalShare = 0.4;

const char* functionName(int function)
{
    switch (function) {
    case UEPI::eFunction_Design:
        return "eFunction_Design";
    case UEPI::eFunction_Jump:
        return "eFunction_Jump";
    case UEPI::eFunction_Stop:
        return "eFunction_Stop";
    case UEPI::eFunction_EndOfData:
        return "eFunction_EndOfData";
    default:
        return "";
    }
}

// Every step between two coordinates of the list within one record.
bool stepsWithinOneRecord(const CStitchCoord* first)
{
    for (const CStitchCoord* c = first; c != nullptr && c->next != nullptr; c = c->next) {
        const auto dx = static_cast<std::int32_t>(c->next->x) - static_cast<std::int32_t>(c->x);
        const auto dy = static_cast<std::int32_t>(c->next->y) - static_cast<std::int32_t>(c->y);
        if (std::abs(dx) > MSBI::Exp::kMaxStep || std::abs(dy) > MSBI::Exp::kMaxStep) {
            return false;
        }
    }
    return true;
}

CStitchCoord* letteringCoord(float x, float y, std::uint8_t function)
{
    CStitchCoord* c = CStitchCoord::create();
    if (c != nullptr) {
        c->x = x;
        c->y = y;
        c->setFunction(function);
    }
    return c;
}

void copyThreadData(CStopLayer& from, CStopLayer& to)
{
    to.setRed(from.getRed());
    to.setGreen(from.getGreen());
    to.setBlue(from.getBlue());
    to.setBrand(from.getBrand());
    to.setNumber(from.getNumber());
    to.setDescription(from.getDescription());
}

bool isIdentity(const UEPI::CTransformation& t)
{
    return t.a == 1.0 && t.b == 0.0 && t.c == 0.0 && t.d == 1.0 && t.tx == 0.0 && t.ty == 0.0;
}

} // namespace

CLetteringDesign::CLetteringDesign(FwThread* thread, CCombinedDesign* owner) : CDesign(thread, owner) {}

CLetteringDesign::~CLetteringDesign()
{
    deleteLayers(m_font);
    m_font = nullptr;
}

void CLetteringDesign::clear()
{
    // The lettering's thread data is saved in the first glyph before the layers go; startLayer
    // copies it from there, so a colour changed since the last layout survives a new one.
    if (m_font != nullptr && firstLayer != nullptr) {
        copyThreadData(*firstLayer, *m_font);
    }
    CDesign::clear();
}

// Applies t to the stitches and records it, because the next layout builds new stitches and has to
// put the same transformation on them.
void CLetteringDesign::transform(const UEPI::CTransformation& t)
{
    if (t.a == 1.0 && t.b == 0.0 && t.c == 0.0 && t.d == 1.0) {
        m_stored.tx += t.tx;
        m_stored.ty += t.ty;
    } else {
        m_stored.multiply(t);
    }
    CDesign::transform(t);
}

// The character set has to be in place before this call, since prepareFont looks up the glyphs of
// 1, 0 and the space by their codes.
SERI::IInputStreamer& CLetteringDesign::readFrom(SERI::IInputStreamer& streamer)
{
    deleteLayers(m_font);
    m_font = nullptr;
    CDesign::readFrom(streamer);
    // The base class reads the glyphs as ordinary stop layers. They move to m_font, which leaves
    // the design empty, so extents taken from them no longer hold.
    m_font = firstLayer;
    firstLayer = nullptr;
    resetExtents();
    prepareFont();
    return streamer;
}

void CLetteringDesign::setCharacterSet(const char* text)
{
    m_characterSet = parseText(text);
}

std::vector<std::int32_t> CLetteringDesign::parseText(const char* text)
{
    std::vector<std::int32_t> codes;
    if (text == nullptr) {
        return codes;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t size = std::strlen(text);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0x80) {
            codes.push_back(kEuroCode);
            continue;
        }
        if (bytes[i] == '&' && i + 1 < size && bytes[i + 1] == '#') {
            // "&#", one to nine digits and ";" within the ten bytes that follow.
            std::int32_t value = 0;
            std::size_t digits = 0;
            bool complete = false;
            // Nine digits and the semicolon just fit into these ten bytes. "&#8364;" gives 8364;
            // "&#12" without a semicolon is taken as plain characters, starting with the
            // ampersand.
            for (std::size_t j = i + 2; j < size && j < i + 12; ++j) {
                if (bytes[j] == ';') {
                    complete = digits >= 1 && digits <= 9;
                    if (complete) {
                        i = j;
                    }
                    break;
                }
                if (bytes[j] < '0' || bytes[j] > '9') {
                    break;
                }
                value = value * 10 + (bytes[j] - '0');
                ++digits;
            }
            if (complete) {
                codes.push_back(value);
                continue;
            }
        }
        // Bytes from 0x81 up turn negative: 0xE4 becomes -28. Text and character set go through
        // this same function, so their codes still match.
        codes.push_back(static_cast<std::int8_t>(bytes[i]));
    }
    return codes;
}

int CLetteringDesign::findCharacter(std::int32_t code) const
{
    const auto found = std::find(m_characterSet.begin(), m_characterSet.end(), code);
    return found == m_characterSet.end() ? -1 : static_cast<int>(found - m_characterSet.begin());
}

// The position of the code in m_characterSet is the number of links to follow from m_font; null
// when the code is unknown or the list of glyphs ends earlier.
CStopLayer* CLetteringDesign::getGlyph(std::int32_t code) const
{
    int index = findCharacter(code);
    if (index < 0) {
        return nullptr;
    }
    CStopLayer* glyph = m_font;
    while (glyph != nullptr && index > 0) {
        glyph = glyph->next;
        --index;
    }
    return glyph;
}

CStopLayer* CLetteringDesign::glyphOrSpace(std::int32_t code) const
{
    CStopLayer* glyph = getGlyph(code);
    return glyph != nullptr ? glyph : getGlyph(kSpaceCode);
}

// glyph has to be part of m_font, as the walk looks for its predecessor there. Its code is erased
// at the same index: without that, the codes behind it would pick their neighbour's glyph.
void CLetteringDesign::dropGlyph(CStopLayer* glyph)
{
    CStopLayer* before = nullptr;
    std::size_t index = 0;
    for (CStopLayer* layer = m_font; layer != nullptr && layer != glyph; layer = layer->next) {
        before = layer;
        ++index;
    }
    (before != nullptr ? before->next : m_font) = glyph->next;
    glyph->next = nullptr;
    delete glyph;
    if (index < m_characterSet.size()) {
        m_characterSet.erase(m_characterSet.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void CLetteringDesign::prepareFont()
{
    // A font is a file from outside: each glyph is walked move by move, so a move beyond one
    // record is split here, and a glyph where that fails (no memory) is dropped. The glyphs'
    // coordinates all count as their own afterwards: no later clean-up of inserted jumps removes
    // one of them (see NOTE 2).
    CStopLayer* glyph = m_font;
    std::size_t index = 0;
    while (glyph != nullptr) {
        CStopLayer* following = glyph->next;
        if (!stepsWithinOneRecord(glyph->first)) {
            CStitchIterator(glyph->first).splitLongStitches(MSBI::Exp::kMaxStep, false);
        }
        if (!stepsWithinOneRecord(glyph->first)) {
            g_trace.line(TCSI::kTraceError, "CLetteringDesign: the glyph " + std::to_string(index + 1) +
                                                " has a move beyond one record that cannot be split; dropped");
            dropGlyph(glyph);
        } else {
            for (CStitchCoord* c = glyph->first; c != nullptr; c = c->next) {
                c->setActive(true);
            }
            ++index;
        }
        glyph = following;
    }

    m_vertical = false;
    // A 1 that starts at y 0 and ends at y -45 has moved more than 30 units, so the font writes
    // downwards; one that ends at y 5 writes to the right.
    if (CStopLayer* one = getGlyph(kOneCode); one != nullptr && one->first != nullptr) {
        const CStitchCoord* last = CStitchIterator(one->first).getLastStitch();
        m_vertical = std::fabs(one->first->y - last->y) > kVerticalRise;
    }

    CStopLayer* zero = getGlyph(kZeroCode);
    if (getGlyph(kSpaceCode) != nullptr || m_font == nullptr || zero == nullptr) {
        return;
    }
    const UEPI::CDesignRect extent = zero->getExtent(true);
    // A 0 that is 50 wide and 40 high gives a space of 30 to the right or 28 downwards.
    const float width = static_cast<float>(extent.getWidth()) * kSpaceWidth;
    const float height = static_cast<float>(extent.getHeight()) * kSpaceHeight;
    auto* space = new CStopLayer;
    CStitchCoord* start = letteringCoord(0.0F, 0.0F, UEPI::eFunction_Jump);
    CStitchCoord* end = m_vertical ? letteringCoord(0.0F, -height, UEPI::eFunction_Jump)
                                   : letteringCoord(width, 0.0F, UEPI::eFunction_Jump);
    if (start == nullptr || end == nullptr) {
        delete start;
        delete end;
        delete space;
        return;
    }
    space->append(space->append(nullptr, start), end);
    CStitchIterator(space).splitLongStitches(MSBI::Exp::kMaxStep, true);
    for (CStitchCoord* c = space->first; c != nullptr; c = c->next) {
        c->setActive(true);
    }
    // Glyph and code both go to the front, which keeps the two lists in step.
    space->next = m_font;
    m_font = space;
    m_characterSet.insert(m_characterSet.begin(), kSpaceCode);
}

// Deletes the glyphs m_text does not use, so m_text must already hold the new text. The space
// stays as the fallback: a later text with other characters gets it in their place until a font is
// read again.
void CLetteringDesign::pruneFont()
{
    const std::vector<std::int32_t> used = parseText(m_text.c_str());
    std::vector<std::int32_t> kept;
    CStopLayer* before = nullptr;
    CStopLayer* glyph = m_font;
    for (std::size_t i = 0; i < m_characterSet.size() && glyph != nullptr; ++i) {
        CStopLayer* following = glyph->next;
        const std::int32_t code = m_characterSet[i];
        if (code == kSpaceCode || std::find(used.begin(), used.end(), code) != used.end()) {
            kept.push_back(code);
            before = glyph;
        } else {
            (before != nullptr ? before->next : m_font) = following;
            glyph->next = nullptr;
            delete glyph;
        }
        glyph = following;
    }
    m_characterSet = kept;
}

// Has to run before clear(), as it reads a coordinate of the old layout. With a stored translation
// of (100, 50) and that coordinate at (130, 70) the pen starts at (30, 20); applying the
// translation afterwards leads back to (130, 70).
void CLetteringDesign::startPen(std::int32_t& x, std::int32_t& y)
{
    x = 0;
    y = 0;
    if (firstLayer == nullptr || firstLayer->first == nullptr) {
        return;
    }
    double px = firstLayer->first->x;
    double py = firstLayer->first->y;
    if (!isIdentity(m_stored) && m_stored.getDeterminant() != 0.0) {
        UEPI::CTransformation back = m_stored;
        back.invert();
        const double mappedX = back.a * px + back.b * py + back.tx;
        const double mappedY = back.c * px + back.d * py + back.ty;
        px = mappedX;
        py = mappedY;
    }
    // Rounding to float first absorbs small errors of the inverse: 29.999999999 becomes 30 and is
    // not cut to 29.
    x = static_cast<std::int32_t>(static_cast<float>(px));
    y = static_cast<std::int32_t>(static_cast<float>(py));
}

// Begins the lettering's layer with two jumps at the pen; the first of them is the coordinate
// startPen reads at the next layout.
CStopLayer* CLetteringDesign::startLayer(std::int32_t x, std::int32_t y)
{
    CStitchCoord* first = letteringCoord(static_cast<float>(x), static_cast<float>(y), UEPI::eFunction_Jump);
    CStitchCoord* second = letteringCoord(static_cast<float>(x), static_cast<float>(y), UEPI::eFunction_Jump);
    if (first == nullptr || second == nullptr) {
        delete first;
        delete second;
        g_trace.line(TCSI::kTraceError, "CLetteringDesign: no coordinates left to start the layout");
        return nullptr;
    }
    auto* layer = new CStopLayer;
    if (m_font != nullptr) {
        copyThreadData(*m_font, *layer);
    }
    layer->append(layer->append(nullptr, first), second);
    appendLayer(layer);
    return layer;
}

// Repeats the glyph's moves from the pen and leaves x and y at the last coordinate, where the next
// glyph begins.
void CLetteringDesign::drawGlyph(CStopLayer& layer, CStopLayer& glyph, std::int32_t& x, std::int32_t& y, bool trace)
{
    // Only the moves matter, and a font whose moves go beyond one record never gets this far.
    if (!stepsWithinOneRecord(glyph.first)) {
        return;
    }
    CStitchCoord* last = layer.first;
    while (last != nullptr && last->next != nullptr) {
        last = last->next;
    }
    CStitchIterator walk(glyph.first);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    const bool tracing = trace && g_trace.isEnabled(TCSI::kTraceInfo);
    while (walk.getNextMove(dx, dy, function)) {
        if (tracing) {
            g_trace.line(TCSI::kTraceInfo, std::string("StitchFunction: ") + functionName(function) + " " +
                                               std::to_string(dx) + ", " + std::to_string(dy));
        }
        // The end of a glyph is not the end of the lettering, so no coordinate is added for it.
        if (function == UEPI::eFunction_EndOfData) {
            continue;
        }
        // A jump on the spot adds no coordinate either; it turns the one before it into a jump.
        if (function == UEPI::eFunction_Jump && dx == 0 && dy == 0) {
            if (last != nullptr) {
                last->setFunction(UEPI::eFunction_Jump);
            }
            continue;
        }
        CStitchCoord* c =
            letteringCoord(static_cast<float>(x + dx), static_cast<float>(y + dy), static_cast<std::uint8_t>(function));
        if (c == nullptr) {
            return; // the rest of the glyph is skipped
        }
        x += dx;
        y += dy;
        last = layer.append(last, c);
    }
}

// Lays the text out in a straight line whatever m_mode says; bending is left to setLayout.
void CLetteringDesign::setText(const char* text)
{
    const std::string wanted = text != nullptr ? text : "";
    if (wanted == m_text) {
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    startPen(x, y);
    clear();
    m_text = wanted;
    CStopLayer* layer = nullptr;
    bool started = false;
    for (const std::int32_t code : parseText(m_text.c_str())) {
        CStopLayer* glyph = glyphOrSpace(code);
        if (glyph == nullptr) {
            continue;
        }
        // The layer comes with the first character that has a glyph, so a text without one gets no
        // layer.
        if (!started) {
            started = true;
            layer = startLayer(x, y);
        }
        if (layer == nullptr) {
            break;
        }
        drawGlyph(*layer, *glyph, x, y, true);
        if (m_vertical) {
            y -= m_spacing;
        } else {
            x += m_spacing;
        }
    }
    if (firstLayer != nullptr) {
        // Spacing changes the move into the next glyph, which may then exceed one record; without
        // it the moves are the glyphs' own, which fit.
        if (m_spacing != 0) {
            CStitchIterator(firstLayer).splitLongStitches(MSBI::Exp::kMaxStep, true);
        }
        CStitchIterator(firstLayer).markAutomaticTrims(true);
    }
    pruneFont();
    applyStoredTransformation();
    resetExtents();
}

// m_text is emptied so that setText does not return early on an equal text. An empty text stays
// equal and changes nothing.
void CLetteringDesign::relayoutStraight()
{
    const std::string text = m_text;
    m_text.clear();
    setText(text.c_str());
}

void CLetteringDesign::setLayout(int mode, float curvature)
{
    m_mode = mode;
    m_curvature = curvature;
    // setText applies the stored transformation itself, so this path has to return before the call
    // at the end, which would apply it a second time.
    if (curvature == 0.0F) {
        relayoutStraight();
        return;
    }
    if (m_text.empty()) {
        return;
    }
    if (m_vertical) {
        layoutOnArcVertical();
    } else {
        layoutOnArc();
    }
    applyStoredTransformation();
}

void CLetteringDesign::setSpacing(int spacing)
{
    if (spacing == m_spacing) {
        return;
    }
    m_spacing = spacing;
    if (m_mode == kStraight) {
        relayoutStraight();
    } else if (m_mode == kArc) {
        // Goes through setLayout, because layoutArc leaves the stored transformation off the arc
        // it builds.
        setLayout(m_mode, m_curvature);
    }
}

void CLetteringDesign::layoutOnArc()
{
    layoutArc(false);
}

void CLetteringDesign::layoutOnArcVertical()
{
    layoutArc(true);
}

// Draws the glyphs at the pen one after another, each turned further than the one before, so their
// moves add up to an arc. Shifting and turning happen on a clone, so the font's glyphs keep their
// shape for the next layout.
void CLetteringDesign::layoutArc(bool vertical)
{
    m_mode = kArc;
    if (m_curvature == 0.0F) {
        relayoutStraight();
        return;
    }
    if (m_text.empty()) {
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    startPen(x, y);
    clear();

    const bool positive = m_curvature > 0.0F;
    const double radius = kArcScale / (std::fabs(static_cast<double>(m_curvature)) + kArcOffset);
    const double circumference = 2.0 * radius * std::numbers::pi;
    std::int32_t advance = 0;
    double previousAngle = 0.0;
    CStopLayer* layer = nullptr;
    bool started = false;
    for (const std::int32_t code : parseText(m_text.c_str())) {
        CStopLayer* glyph = glyphOrSpace(code);
        if (glyph == nullptr) {
            continue;
        }
        const UEPI::CDesignRect e = glyph->getExtent(true);
        const std::int32_t half = vertical ? (e.getHeight() + m_spacing) / 2 : (e.right - e.left + m_spacing) / 2;
        if (!started) {
            started = true;
            layer = startLayer(x, y);
            if (layer == nullptr) {
                break;
            }
            // advance is measured along the arc from the middle of the first glyph, which is drawn
            // unturned. With glyphs 60 and 40 wide and no spacing it is 30 here and 30 + 20 = 50
            // at the second; at radius 1000 that is an angle of 50 * 360 / 6283.2, about 2.86
            // degrees.
            advance = half;
            drawGlyph(*layer, *glyph, x, y, false);
            continue;
        }
        if (layer == nullptr) {
            break;
        }
        CStopLayer* copy = glyph->clone();
        advance += half;
        double angle = advance * 360.0 / circumference;
        if (positive) {
            angle = -angle;
        }
        if (copy->first != nullptr) {
            // The arc at the glyph's inner edge is shorter than at its outer edge. For a height of
            // 100 at radius 1000 and an angle of 2.865 degrees they are 45 and 50; three quarters
            // of the difference, cut to whole units, is 3. Moving the first coordinate back by
            // that plus the spacing lengthens the move that leaves it and so pushes the rest of
            // the glyph on.
            const double d = std::fabs(previousAngle - angle);
            const double outer = circumference * d / 360.0;
            if (vertical) {
                const double inner = (radius - (e.right - e.left)) * 2.0 * std::numbers::pi * d / 360.0;
                const auto shift = static_cast<std::int32_t>((outer - inner) * kVerticalShare);
                copy->first->y += static_cast<float>(shift + m_spacing);
            } else if (!positive) {
                const double inner = (radius - e.getHeight()) * 2.0 * std::numbers::pi * d / 360.0;
                const auto shift = static_cast<std::int32_t>((outer - inner) * kHorizontalShare);
                copy->first->x -= static_cast<float>(shift + m_spacing);
            } else if (m_spacing > 0) {
                copy->first->x -= static_cast<float>(m_spacing);
            }
        }
        UEPI::CTransformation rotation;
        if (vertical) {
            rotation.rotate((e.left + e.right) / 2, (e.bottom + e.top + m_spacing) / 2, angle);
        } else {
            rotation.rotate((e.left + e.right + m_spacing) / 2, (e.bottom + e.top) / 2, angle);
        }
        // In this order, as turning can lengthen a move along one axis: (100, 100) turned by 45
        // degrees measures 141 along one. drawGlyph would skip a glyph with a move beyond one
        // record.
        CStitchIterator(copy).transform(rotation);
        CStitchIterator(copy).splitLongStitches(MSBI::Exp::kMaxStep, true);
        previousAngle = angle;
        advance += half;
        drawGlyph(*layer, *copy, x, y, false);
        delete copy;
    }

    pruneFont();
    // getExtent below has to see the new stitches, not an earlier result.
    resetExtents();
    const UEPI::CDesignRect extent = getExtent(true);
    UEPI::CTransformation turn;
    // Turning back by half of the last angle centres the arc: with the first glyph at 0 and the
    // last at -40 degrees, they end at 20 and -20.
    turn.rotate(extent.getCenterX(), extent.getCenterY(), -previousAngle / 2.0);
    // The base version, so that this turn does not enter m_stored.
    CDesign::transform(turn);
    resetExtents();
    if (firstLayer != nullptr) {
        CStitchIterator(firstLayer).markAutomaticTrims(true);
    }
}

// Calls the base version because the override would record m_stored in itself once more. It
// belongs once after a layout, whose stitches are built without it.
void CLetteringDesign::applyStoredTransformation()
{
    CDesign::transform(m_stored);
}

} // namespace UEPExp

// NOTE 1: every layout applies the stored transformation to the stitches it builds, so it starts
// from where the first coordinate lay before that transformation: the first coordinate mapped
// back through the stored transformation's inverse. Starting at the first coordinate as it is
// would apply the transformation twice, and each new text would move the lettering once more by
// the translation it was given.
//
// NOTE 2: a glyph's coordinates are walked as moves, and the arc layout rotates copies of them
// with the stitch iterator's transform, which first removes the jumps that splitting inserted.
// The reader's split and bridging jumps of a font are part of its glyphs' shapes (a glyph's first
// move comes from its bridge), so prepareFont makes them ordinary jumps.
