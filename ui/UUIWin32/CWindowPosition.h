#pragma once
// Where the desktop window opens and where it was last moved to: the outer top-left corner kept as
// the DWORD values "xTopLeft" and "yTopLeft" of the registry key
// "Software\Tolvane\Kvd\UUIWin32\MainWindow" (created when missing). A value of another type is
// ignored with a Warning; a key or value that cannot be written is an Error trace (the store is a
// file under the machine root, which the machine survives losing).
// Thread: UI thread; the store locks itself.
#include <cstdint>

namespace platform {
class RegistryStore;
}

namespace UUIWin32 {

class CWindowPosition {
public:
    static constexpr const char* kKey = "Software\\Tolvane\\Kvd\\UUIWin32\\MainWindow";
    static constexpr const char* kValueX = "xTopLeft";
    static constexpr const char* kValueY = "yTopLeft";
    // Where the window opens when the desktop's size is not known.
    static constexpr std::int32_t kFallbackX = 20;
    static constexpr std::int32_t kFallbackY = 20;

    // The store is borrowed.
    explicit CWindowPosition(platform::RegistryStore& store) : m_store(store) {}

    // Overrides each coordinate whose value is stored; the others stay as they are.
    void load(std::int32_t& x, std::int32_t& y) const;
    void save(std::int32_t x, std::int32_t y) const;

    // The window's outer top-left for a client area of width x height: centred on a desktop of
    // the given size (a size of 0 or less is not known: the fallback corner), overridden by the
    // stored coordinates, never negative.
    void place(std::int32_t width, std::int32_t height, std::int32_t desktopWidth, std::int32_t desktopHeight,
               std::int32_t& x, std::int32_t& y) const;

private:
    platform::RegistryStore& m_store;
};

} // namespace UUIWin32
