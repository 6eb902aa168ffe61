#pragma once
// A parsed XMLENV tree as one line of text, for comparing trees in tests:
// name(attr=value,...)"text"{children}, "none" for no tree; and the number of its elements.
#include "serialisation/SERI/CXMLENVElement.h"

#include <cstddef>
#include <string>

namespace seritest {

inline std::string dumpXmlenvTree(const SERI::CXMLENVElement* element)
{
    if (element == nullptr) {
        return "none";
    }
    std::string text(element->getName());
    if (!element->getAttributes().empty()) {
        text += "(";
        for (const auto& attribute : element->getAttributes()) {
            text += std::string(attribute.getName()) + "=" + std::string(attribute.getValue()) + ",";
        }
        text.back() = ')';
    }
    if (!element->getText().empty()) {
        text += "\"" + std::string(element->getText()) + "\"";
    }
    if (!element->getChildren().empty()) {
        text += "{";
        for (const SERI::CXMLENVElement* child : element->getChildren()) {
            text += dumpXmlenvTree(child) + ",";
        }
        text.back() = '}';
    }
    return text;
}

// The element and all below it.
inline std::size_t elementCount(const SERI::CXMLENVElement* element)
{
    std::size_t count = 1;
    for (const SERI::CXMLENVElement* child : element->getChildren()) {
        count += elementCount(child);
    }
    return count;
}

} // namespace seritest
