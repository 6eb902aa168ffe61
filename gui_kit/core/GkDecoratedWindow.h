#pragma once
// A window that can carry decorations above its client area: a title bar (object type 2) and a
// menu bar (type 9) each take their height from the top of the client area, and the title bar
// is redrawn when the window becomes current or stops being so. The status-bar and tool-bar
// slots are kept for things of types 16 and 28, which the kit does not lay out.
// Thread: UI thread. Owned by its parent like every window; it owns its decorations as children.
#include "gui_kit/core/GkWindow.h"

#include <cstdint>

class GkDecoratedWindow : public GkWindow {
public:
    static constexpr std::uint8_t kDecoratedWindowThing = 156;
    static constexpr std::uint8_t kTitleBarThing = 2;
    static constexpr std::uint8_t kMenuBarThing = 9;

    GkDecoratedWindow(const GkRectangle& rect, std::uint16_t style);
    // The rectangle of GkWindow(style).
    explicit GkDecoratedWindow(std::uint16_t style);
    ~GkDecoratedWindow() override = default;

    std::int16_t Message(const GkMessage& message) override;
    // A title bar or menu bar without a parent moves the client top down by its height.
    void Add(GkThing* child, bool draw) override;
    // Taking the title bar or menu bar away gives its height back to the client area.
    void Remove(GkThing* child, bool draw) override;
    // The window's client area less the title bar and menu bar.
    void InitClient() override;

    GkThing* TitleBar() const { return m_titleBar; }
    GkThing* MenuBar() const { return m_menuBar; }
    GkThing* StatusBar() const { return m_statusBar; }
    GkThing* ToolBar() const { return m_toolBar; }

private:
    GkThing* m_titleBar = nullptr;
    GkThing* m_menuBar = nullptr;
    GkThing* m_statusBar = nullptr;
    GkThing* m_toolBar = nullptr;
};
