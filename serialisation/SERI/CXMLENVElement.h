#pragma once
// One element of an XMLENV document tree: name, character data, attributes and children in
// document order. Built by CXMLENVParser, which owns the root; each element owns its children.
// The XMLENV reader marks elements consumed as it takes them, so that each is read once.
// Thread: the one that parsed the document. Trees may be deep: searching and destruction do
// not recurse.
#include "serialisation/SERI/CXMLENVAttribute.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SERI {

class CXMLENVElement {
public:
    CXMLENVElement() = default;
    explicit CXMLENVElement(std::string name);
    ~CXMLENVElement();
    CXMLENVElement(const CXMLENVElement&) = delete;
    CXMLENVElement& operator=(const CXMLENVElement&) = delete;

    const std::string& getName() const { return m_name; }
    // Leading white space dropped, the pieces around sub-elements joined.
    const std::string& getText() const { return m_text; }
    bool isConsumed() const { return m_consumed; }
    void setConsumed(bool consumed) { m_consumed = consumed; }
    const std::vector<CXMLENVAttribute>& getAttributes() const { return m_attributes; }
    const std::vector<std::unique_ptr<CXMLENVElement>>& getChildren() const { return m_children; }

    // The first child that is not consumed and whose name equals name, letter case ignored;
    // when no direct child matches, each child that is not consumed is searched the same way,
    // in order, depth first. With consume the element found is marked consumed. Null when none.
    CXMLENVElement* findChild(const char* name, bool consume);
    // The first attribute whose name equals name, letter case ignored; null when none.
    const CXMLENVAttribute* findAttribute(const char* name) const;
    // Adds one per direct child to the count of its name (exact names).
    void countChildNames(std::map<std::string, std::int32_t>& counts) const;
    std::size_t childCount() const { return m_children.size(); }
    // Only for an element with text and without children: appends one child "e" per
    // white-space separated word of the text, in order. Answers the number of children made.
    std::int32_t splitText();

    // Building, for the parser.
    void appendName(const std::string& piece) { m_name += piece; }
    void appendText(const std::string& piece) { m_text += piece; }
    void addAttribute(CXMLENVAttribute attribute) { m_attributes.push_back(std::move(attribute)); }
    // Takes the child and answers it.
    CXMLENVElement* addChild(std::unique_ptr<CXMLENVElement> child);

private:
    std::string m_name;
    bool m_consumed = false;
    std::string m_text;
    std::vector<CXMLENVAttribute> m_attributes;
    std::vector<std::unique_ptr<CXMLENVElement>> m_children;
};

} // namespace SERI
