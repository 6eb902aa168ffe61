#pragma once
// One attribute of an XMLENV element as the parser read it: name and value, both as written
// (no entity decoding). Owned by its element.
#include <string>

namespace SERI {

class CXMLENVAttribute {
public:
    CXMLENVAttribute() = default;
    CXMLENVAttribute(std::string name, std::string value);

    const std::string& getName() const { return m_name; }
    const std::string& getValue() const { return m_value; }
    // The parser builds names and values piece by piece.
    void appendName(const std::string& piece) { m_name += piece; }
    void appendValue(const std::string& piece) { m_value += piece; }

private:
    std::string m_name;
    std::string m_value;
};

} // namespace SERI
