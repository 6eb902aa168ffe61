#pragma once
// One attribute of an XMLENV element as the parser read it: name and value, both as written
// (no entity decoding). The texts live in the document's storage, each followed by a zero byte,
// so that data() may be passed where a C string is wanted. Valid as long as its document.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace SERI {

class CXMLENVAttribute {
public:
    CXMLENVAttribute() = default;
    // Over texts that outlive the attribute and are each followed by a zero byte; texts are at
    // most 4 GiB - 1 long (a longer one is cut there).
    CXMLENVAttribute(std::string_view name, std::string_view value)
        : m_name(name.data()), m_value(value.data()), m_nameLength(length32(name.size())),
          m_valueLength(length32(value.size()))
    {
    }

    std::string_view getName() const { return {m_name, m_nameLength}; }
    std::string_view getValue() const { return {m_value, m_valueLength}; }

    // A length of the document form: 32 bits, as the machine's own.
    static std::uint32_t length32(std::size_t length)
    {
        return length < std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(length)
                                                                  : std::numeric_limits<std::uint32_t>::max();
    }

private:
    const char* m_name = "";
    const char* m_value = "";
    std::uint32_t m_nameLength = 0;
    std::uint32_t m_valueLength = 0;
};

} // namespace SERI
