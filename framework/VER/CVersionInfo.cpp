/*
 * Keeps a name with three version numbers, formats them as text and compares them. Each comparison
 * builds on the next weaker one, so even the strictest includes the name.
 */
#include "framework/VER/CVersionInfo.h"

#include "messaging/TCSI/assertionFailed.h"

#include <cstdio>

namespace VER {

namespace {
// Counted without the terminating null. "_V01.02.03" takes 10 characters, which leaves 30 for the
// name; date and time with their blanks take 21 more, which leaves 49 of 80.
constexpr std::size_t kMaxVersionString = 40;
constexpr std::size_t kMaxVersionStringWithBuild = 80;
} // namespace

CVersionInfo::CVersionInfo(const std::string& name, std::uint16_t major, std::uint16_t minor, std::uint16_t build)
    : m_build(build), m_minor(minor), m_major(major), m_name(name)
{
    // Below 100, %02u prints exactly two digits, so the suffix has a fixed length.
    TCSI_ASSERT_AT(major < 100, 31);
    TCSI_ASSERT_AT(minor < 100, 32);
    TCSI_ASSERT_AT(build < 100, 33);
}

std::string CVersionInfo::getVersionString() const
{
    char text[128];
    int length = std::snprintf(text, sizeof text, "%s_V%02u.%02u.%02u", m_name.c_str(), unsigned{m_major},
                               unsigned{m_minor}, unsigned{m_build});
    // snprintf returns the full length even when it had to cut the text, so this also catches
    // names too long for the buffer.
    TCSI_ASSERT_AT(length >= 0 && static_cast<std::size_t>(length) <= kMaxVersionString, 77);
    return text;
}

std::string CVersionInfo::getVersionStringWithBuild() const
{
    char text[160];
    // __DATE__ is "Mmm dd yyyy" with the day padded by a blank, __TIME__ "hh:mm:ss".
    int length = std::snprintf(text, sizeof text, "%s_V%02u.%02u.%02u %s %s", m_name.c_str(), unsigned{m_major},
                               unsigned{m_minor}, unsigned{m_build}, __DATE__, __TIME__);
    TCSI_ASSERT_AT(length >= 0 && static_cast<std::size_t>(length) <= kMaxVersionStringWithBuild, 93);
    return text;
}

bool CVersionInfo::hasSameMajor(const CVersionInfo& other) const
{
    return m_name == other.m_name && m_major == other.m_major;
}

bool CVersionInfo::hasSameMajorMinor(const CVersionInfo& other) const
{
    return hasSameMajor(other) && m_minor == other.m_minor;
}

bool CVersionInfo::isSameVersion(const CVersionInfo& other) const
{
    return hasSameMajorMinor(other) && m_build == other.m_build;
}

} // namespace VER
