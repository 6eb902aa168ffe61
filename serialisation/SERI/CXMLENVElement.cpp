#include "serialisation/SERI/CXMLENVElement.h"

#include "framework/BTI/TextUtilities.h"

#include <utility>

namespace SERI {

namespace {

// The parser's white space: bytes from 128 up never are.
bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first direct child that is not consumed and has that name.
CXMLENVElement* directMatch(const CXMLENVElement& element, const char* name)
{
    for (const auto& child : element.getChildren()) {
        if (!child->isConsumed() && BTI::equalsIgnoreCase(child->getName().c_str(), name)) {
            return child.get();
        }
    }
    return nullptr;
}

} // namespace

CXMLENVElement::CXMLENVElement(std::string name) : m_name(std::move(name)) {}

CXMLENVElement::~CXMLENVElement()
{
    // Flattened, so that a deep tree does not recurse once per level.
    std::vector<std::unique_ptr<CXMLENVElement>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CXMLENVElement> element = std::move(pending.back());
        pending.pop_back();
        for (auto& child : element->m_children) {
            pending.push_back(std::move(child));
        }
        element->m_children.clear();
    }
}

CXMLENVElement* CXMLENVElement::findChild(const char* name, bool consume)
{
    CXMLENVElement* found = directMatch(*this, name);
    // The descent in order: each element's direct children are looked at when it is entered.
    struct Frame {
        CXMLENVElement* element;
        std::size_t next;
    };
    std::vector<Frame> stack;
    if (found == nullptr) {
        stack.push_back({this, 0});
    }
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.element->m_children.size()) {
            stack.pop_back();
            continue;
        }
        CXMLENVElement* child = frame.element->m_children[frame.next++].get();
        if (child->m_consumed) {
            continue;
        }
        found = directMatch(*child, name);
        if (found != nullptr) {
            break;
        }
        stack.push_back({child, 0});
    }
    if (found != nullptr && consume) {
        found->m_consumed = true;
    }
    return found;
}

const CXMLENVAttribute* CXMLENVElement::findAttribute(const char* name) const
{
    for (const CXMLENVAttribute& attribute : m_attributes) {
        if (BTI::equalsIgnoreCase(attribute.getName().c_str(), name)) {
            return &attribute;
        }
    }
    return nullptr;
}

void CXMLENVElement::countChildNames(std::map<std::string, std::int32_t>& counts) const
{
    for (const auto& child : m_children) {
        ++counts[child->getName()];
    }
}

std::int32_t CXMLENVElement::splitText()
{
    if (m_text.empty() || !m_children.empty()) {
        return 0;
    }
    std::int32_t made = 0;
    std::size_t position = 0;
    while (position < m_text.size()) {
        while (position < m_text.size() && isWhite(m_text[position])) {
            ++position;
        }
        const std::size_t start = position;
        while (position < m_text.size() && !isWhite(m_text[position])) {
            ++position;
        }
        if (position > start) {
            auto item = std::make_unique<CXMLENVElement>("e");
            item->m_text = m_text.substr(start, position - start);
            m_children.push_back(std::move(item));
            ++made;
        }
    }
    return made;
}

CXMLENVElement* CXMLENVElement::addChild(std::unique_ptr<CXMLENVElement> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

} // namespace SERI
