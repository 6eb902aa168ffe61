#pragma once
// The name and three-part version of a program or component, formatted for banners, logs, the
// window title and stored version records.
#include <cstdint>
#include <string>

namespace VER {

class CVersionInfo {
public:
    // Each number must be below 100 (fatal error otherwise).
    CVersionInfo(const std::string& name, std::uint16_t major, std::uint16_t minor, std::uint16_t build);

    std::uint16_t getMajor() const { return m_major; }
    std::uint16_t getMinor() const { return m_minor; }
    std::uint16_t getBuild() const { return m_build; }
    std::string getName() const { return m_name; }

    // "<name>_V<major>.<minor>.<build>", two digits each, at most 40 characters.
    std::string getVersionString() const;
    // The same followed by the build date ("Mmm dd yyyy") and time ("hh:mm:ss").
    std::string getVersionStringWithBuild() const;

    bool hasSameMajor(const CVersionInfo& other) const;
    bool hasSameMajorMinor(const CVersionInfo& other) const;
    bool isSameVersion(const CVersionInfo& other) const;

private:
    std::uint16_t m_build;
    std::uint16_t m_minor;
    std::uint16_t m_major;
    std::string m_name;
};

} // namespace VER
