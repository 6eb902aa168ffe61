/*
 * Numbers looks by their content and answers the lookups of a layout by name or key. Each look is
 * flattened into a byte string, and equal strings share a number. Pictures and named looks are
 * found through hash indexes that hold positions in their vectors, so indexNames has to run once
 * those vectors are filled; until then both lookups find nothing. Components, nodes and named
 * nodes are searched from the front, and the first match wins.
 */
#include "ui/UICTalix0/CScreenLayout.h"

#include <cstring>
#include <unordered_map>

namespace UICTalix0 {

namespace {

// Copies the value's raw bytes, so T must be trivially copyable and free of padding, whose bytes
// could differ between equal values. Texts and colours go to the overloads below.
template <class T>
void layoutAppend(std::string& out, const T& value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void layoutAppend(std::string& out, const std::string& text)
{
    // The length keeps neighbouring texts apart: "ab","c" and "a","bc" would otherwise give the
    // same bytes.
    layoutAppend(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

void layoutAppend(std::string& out, const CScreenColour& colour)
{
    for (const std::uint8_t part : {colour.r, colour.g, colour.b, colour.a}) {
        layoutAppend(out, part);
    }
}

// Every field of the look, in order, with lengths before texts and counts before lists.
std::string layoutLookKey(const CScreenLook& look)
{
    std::string key;
    layoutAppend(key, static_cast<std::uint32_t>(look.steps.size()));
    for (const CScreenLookStep& step : look.steps) {
        layoutAppend(key, step.state);
        // A named look counts by its name, not by the look it leads to. The mutable members,
        // filled in later, stay out of the key; a new content field must be added, or looks that
        // differ only there would share a number.
        layoutAppend(key, step.lookName);
        layoutAppend(key, static_cast<std::uint32_t>(step.items.size()));
        for (const CScreenLookItem& item : step.items) {
            layoutAppend(key, static_cast<std::uint8_t>(item.kind));
            layoutAppend(key, item.value);
            layoutAppend(key, item.colour);
            layoutAppend(key, item.colourValid);
            layoutAppend(key, item.name);
            layoutAppend(key, item.fromModel);
            layoutAppend(key, item.font);
            layoutAppend(key, static_cast<std::uint8_t>(item.transparency));
            layoutAppend(key, item.transparent);
            for (const std::int16_t number :
                 {item.placement.h, item.placement.ho, item.placement.v, item.placement.vo}) {
                layoutAppend(key, number);
            }
            layoutAppend(key, item.placement.flag);
        }
    }
    return key;
}

} // namespace

std::vector<std::uint32_t> screenLookContents(const std::vector<CScreenLook>& looks)
{
    std::unordered_map<std::string, std::uint32_t> numbers;
    std::vector<std::uint32_t> contents;
    contents.reserve(looks.size());
    for (const CScreenLook& look : looks) {
        const auto next = static_cast<std::uint32_t>(numbers.size());
        // An existing key keeps its number and a new one takes the count so far: looks A, B, A, C
        // give 0, 1, 0, 2.
        contents.push_back(numbers.try_emplace(layoutLookKey(look), next).first->second);
    }
    return contents;
}

const char* screenWidgetClass(ScreenNodeKind kind)
{
    switch (kind) {
    case ScreenNodeKind::panel:
        return "CUIFPanel";
    case ScreenNodeKind::cardDeck:
        return "CUIFCardDeck";
    case ScreenNodeKind::actionButton:
        return "CUIFActionButton";
    case ScreenNodeKind::valueButton:
        return "CUIFValueButton";
    case ScreenNodeKind::list:
        return "CUIFList";
    case ScreenNodeKind::barGraph:
        return "CUIFBarGraph";
    case ScreenNodeKind::helpPanel:
        return "CUIFHTMLPanel";
    case ScreenNodeKind::component:
    case ScreenNodeKind::file:
        return "";
    }
    return "";
}

void CScreenLayout::indexNames()
{
    m_pictureIndex.clear();
    m_namedLookIndex.clear();
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        // try_emplace keeps the first entry, so a repeated name finds its earliest line; later
        // ones are reachable only through the vector.
        m_pictureIndex.try_emplace(m_pictures[i].name, static_cast<std::uint32_t>(i));
    }
    for (std::size_t i = 0; i < m_namedLooks.size(); ++i) {
        m_namedLookIndex.try_emplace(m_namedLooks[i].name, static_cast<std::uint32_t>(i));
    }
}

const CScreenPicture* CScreenLayout::findPicture(const std::string& name) const
{
    const auto found = m_pictureIndex.find(name);
    // The pointer leads into the layout's own vector and is valid only while the layout lives.
    return found != m_pictureIndex.end() ? &m_pictures[found->second] : nullptr;
}

const CScreenNamedLook* CScreenLayout::findLook(const std::string& name) const
{
    const auto found = m_namedLookIndex.find(name);
    return found != m_namedLookIndex.end() ? &m_namedLooks[found->second] : nullptr;
}

const CScreenComponent* CScreenLayout::findComponent(const std::string& name) const
{
    for (const auto& component : m_components) {
        if (component.name == name) {
            return &component;
        }
    }
    return nullptr;
}

std::int32_t CScreenLayout::findNode(const std::string& key) const
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].key == key) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t CScreenLayout::findName(const std::string& name) const
{
    for (const auto& entry : m_names) {
        if (entry.name == name) {
            // The result is the node's index, not the entry's position in m_names.
            return entry.node;
        }
    }
    return -1;
}

} // namespace UICTalix0
