#include "ui/UUIWin32/CWindowPosition.h"

#include "platform/RegistryStore.h"
#include "ui/UUIWin32/UUIWin32Trace.h"

#include <algorithm>
#include <string>

namespace UUIWin32 {

namespace {

void traceKeyFailure()
{
    const std::string text = std::string("Cannot open the window position's registry key ") + CWindowPosition::kKey;
    g_trace.line(TCSI::kTraceError, text.c_str());
}

// Overrides the coordinate with the stored DWORD value; a missing value leaves it.
void loadValue(const platform::RegistryKey& key, const char* name, std::int32_t& coordinate)
{
    std::uint32_t type = platform::kRegNone;
    std::uint32_t value = 0;
    std::uint32_t length = sizeof(value);
    const platform::RegStatus status = key.queryValue(name, &type, &value, &length);
    if (status == platform::RegStatus::notFound) {
        return;
    }
    if (type != platform::kRegDword || status != platform::RegStatus::ok || length != sizeof(value)) {
        const std::string text = std::string("The window position's registry value ") + name +
                                 " is not a DWORD (type " + std::to_string(type) + ", " + std::to_string(length) +
                                 " bytes) and is ignored";
        g_trace.line(TCSI::kTraceWarning, text.c_str());
        return;
    }
    coordinate = static_cast<std::int32_t>(value);
}

void saveValue(platform::RegistryKey& key, const char* name, std::int32_t coordinate)
{
    const auto value = static_cast<std::uint32_t>(coordinate);
    if (key.setValue(name, platform::kRegDword, &value, sizeof(value)) != platform::RegStatus::ok) {
        const std::string text = std::string("Cannot write the window position's registry value ") + name + " = " +
                                 std::to_string(coordinate);
        g_trace.line(TCSI::kTraceError, text.c_str());
    }
}

} // namespace

void CWindowPosition::load(std::int32_t& x, std::int32_t& y) const
{
    platform::RegistryKey key;
    if (!key.create(m_store, kKey)) {
        traceKeyFailure();
        return;
    }
    loadValue(key, kValueX, x);
    loadValue(key, kValueY, y);
}

void CWindowPosition::save(std::int32_t x, std::int32_t y) const
{
    platform::RegistryKey key;
    if (!key.create(m_store, kKey)) {
        traceKeyFailure();
        return;
    }
    saveValue(key, kValueX, x);
    saveValue(key, kValueY, y);
}

void CWindowPosition::place(std::int32_t width, std::int32_t height, std::int32_t desktopWidth,
                            std::int32_t desktopHeight, std::int32_t& x, std::int32_t& y) const
{
    x = kFallbackX;
    y = kFallbackY;
    if (desktopWidth > 0 && desktopHeight > 0) {
        x = (desktopWidth - width) / 2;
        y = (desktopHeight - height) / 2;
    }
    // Stored coordinates count also where the desktop's size is unknown (a host whose video
    // layer does not tell it): the window then still comes back where the user left it.
    load(x, y);
    x = std::max(x, 0);
    y = std::max(y, 0);
}

} // namespace UUIWin32
