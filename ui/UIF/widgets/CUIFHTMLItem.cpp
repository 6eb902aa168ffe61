#include "ui/UIF/widgets/CUIFHTMLItem.h"

#include "gui_kit/core/GkThing.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/IUIFFontProvider.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace UIF {

namespace {

// The process-wide prototype chain (UI thread); never emptied.
std::vector<CUIFHTMLItem*>& htmlItemPrototypes()
{
    static auto* prototypes = new std::vector<CUIFHTMLItem*>;
    return *prototypes;
}

// Keeps a product of two page numbers inside the range of a long.
long htmlItemClampFactor(long value)
{
    constexpr long kBound = 1L << 30;
    return std::clamp(value, -kBound, kBound);
}

} // namespace

CUIFHTMLItem::~CUIFHTMLItem()
{
    for (CUIFHTMLItem* child : m_children) {
        delete child;
    }
}

GkPosition CUIFHTMLItem::layout(GkPosition position, int limit)
{
    return layoutCommon(position, limit);
}

int CUIFHTMLItem::widthLimit(int limit)
{
    const std::string width = getAttributeValue(getAttributes(), "width");
    if (width.empty()) {
        return limit;
    }
    const std::size_t percent = width.find('%');
    if (percent != std::string::npos) {
        long share = 0;
        if (parseNumber(width.substr(0, percent), share)) {
            for (CUIFHTMLItem* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
                long whole = 0;
                if (parseNumber(getAttributeValue(ancestor->getAttributes(), "width"), whole)) {
                    const long value = htmlItemClampFactor(whole) * htmlItemClampFactor(share) / 100;
                    if (value < limit) {
                        limit = static_cast<int>(value);
                    }
                    break;
                }
            }
        }
    } else {
        long value = 0;
        if (parseNumber(width, value) && value < limit) {
            limit = static_cast<int>(value);
        }
    }
    return limit;
}

GkPosition CUIFHTMLItem::layoutChildren(GkPosition cursor, int limit)
{
    for (CUIFHTMLItem* child : m_children) {
        cursor = child->layout(cursor, limit - m_position.x);
        const int bottom = child->getPosition().y + child->getHeight();
        m_height = std::max(m_height, bottom);
        const int right = child->getPosition().x + child->getWidth();
        m_width = std::max(m_width, right);
    }
    return cursor;
}

GkPosition CUIFHTMLItem::layoutCommon(GkPosition position, int limit)
{
    limit = widthLimit(limit);
    m_position = position;
    const GkPosition cursor = layoutChildren(GkPosition(static_cast<std::int16_t>(m_width), 0), limit);
    return {static_cast<std::int16_t>(m_position.x + cursor.x), static_cast<std::int16_t>(m_position.y + cursor.y)};
}

GkPosition CUIFHTMLItem::layoutInline(GkPosition position, int limit)
{
    limit = widthLimit(limit);
    m_position = GkPosition(0, position.y);
    const GkPosition cursor = layoutChildren(GkPosition(position.x, 0), limit);
    return {cursor.x, static_cast<std::int16_t>(m_position.y + cursor.y)};
}

void CUIFHTMLItem::draw(GkPosition origin, GkThing* thing)
{
    drawCommon(origin, thing);
}

void CUIFHTMLItem::drawCommon(GkPosition origin, GkThing* thing)
{
    const GkPosition at = getPosition();
    const auto left = static_cast<std::int16_t>(origin.x + at.x);
    const auto top = static_cast<std::int16_t>(origin.y + at.y);
    const GkRectangle box(left, top, static_cast<std::int16_t>(left + getWidth() - 1),
                          static_cast<std::int16_t>(top + getHeight() - 1));
    if (!box.Overlap(thing->ClipRect())) {
        return;
    }
    for (CUIFHTMLItem* child : m_children) {
        child->draw(GkPosition(left, top), thing);
    }
}

const GkFont* CUIFHTMLItem::getFont(CUIFColor& color, bool bold)
{
    if (m_parent != nullptr) {
        return m_parent->getFont(color, bold);
    }
    color.setRgb(0, 0, 0);
    return IUIFFontProvider::getFont(bold ? 4 : 3);
}

bool CUIFHTMLItem::keepsWordsWhole()
{
    return m_parent != nullptr && m_parent->keepsWordsWhole();
}

int CUIFHTMLItem::getHeight()
{
    return m_height;
}

const char* CUIFHTMLItem::getAttributes()
{
    return nullptr;
}

GkPosition CUIFHTMLItem::getPosition()
{
    return m_position;
}

int CUIFHTMLItem::getWidth()
{
    return m_width;
}

CUIFHTMLItem* CUIFHTMLItem::hitTest(GkPosition point)
{
    const GkPosition at = getPosition();
    const GkPosition inside(static_cast<std::int16_t>(point.x - at.x), static_cast<std::int16_t>(point.y - at.y));
    if (inside.x < 0 || inside.x >= getWidth() || inside.y < 0 || inside.y >= getHeight()) {
        return nullptr;
    }
    for (CUIFHTMLItem* child : m_children) {
        if (CUIFHTMLItem* hit = child->hitTest(inside)) {
            return hit;
        }
    }
    return this;
}

bool CUIFHTMLItem::onClick(GkPosition&)
{
    return false;
}

bool CUIFHTMLItem::onDrag(bool, GkPosition&, int, int)
{
    return false;
}

void CUIFHTMLItem::resolve()
{
    for (CUIFHTMLItem* child : m_children) {
        child->resolve();
    }
}

void CUIFHTMLItem::addChild(CUIFHTMLItem* child)
{
    child->m_parent = this;
    m_children.push_back(child);
}

GkPosition CUIFHTMLItem::getAbsolutePosition()
{
    int x = 0;
    int y = 0;
    for (CUIFHTMLItem* item = this; item != nullptr; item = item->m_parent) {
        const GkPosition at = item->getPosition();
        x += at.x;
        y += at.y;
    }
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

CUIFHTMLItem* CUIFHTMLItem::parseItem(char* text, int& length)
{
    for (CUIFHTMLItem* prototype : htmlItemPrototypes()) {
        CUIFHTMLItem* item = prototype->clone();
        const int taken = item->parse(text, length);
        if (taken > 0) {
            length = taken;
            return item;
        }
        delete item;
    }
    return nullptr;
}

void CUIFHTMLItem::registerPrototype(CUIFHTMLItem* prototype)
{
    htmlItemPrototypes().push_back(prototype);
}

bool CUIFHTMLItem::hasPrototypes()
{
    return !htmlItemPrototypes().empty();
}

std::string CUIFHTMLItem::getAttributeValue(const char* attributes, const char* name)
{
    if (attributes == nullptr || *attributes == '\0') {
        return {};
    }
    const char* found = std::strstr(attributes, name);
    if (found == nullptr) {
        return {};
    }
    const char* at = std::strchr(found, '=');
    if (at == nullptr) {
        return {};
    }
    ++at;
    while (*at == ' ' || *at == '\t' || *at == '"' || *at == '\'') {
        ++at;
    }
    const char* end = at;
    while (*end != '\0' && *end != ' ' && *end != '\t' && *end != '"' && *end != '\'') {
        ++end;
    }
    return std::string(at, end);
}

bool CUIFHTMLItem::parseNumber(const std::string& text, long& value)
{
    if (text.empty()) {
        return false;
    }
    const char* start = text.c_str();
    char* end = nullptr;
    const long read = std::strtol(start, &end, 0);
    if (end == start) {
        return false;
    }
    value = read;
    return true;
}

} // namespace UIF
