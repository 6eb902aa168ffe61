#pragma once
// The title bar of dialogs and of the message window: a bar across the top of its window with the
// title text and, by style, a system-menu button with its popup menu (0x0200), maximise/restore
// and minimise buttons (0x0400) and a close button (0x0800). It turns their clicks, and the
// system menu's items, into the window commands close (6), maximise (27), minimise (28) and
// restore (29), and a press on the bar itself into the start of a move (23), all passed straight
// to the window's Message. It fits itself to its window at every show and parent resize.
// Thread: UI thread. Owned by its window; it owns its buttons and the system menu, which is a
// top-level thing of the presentation manager only while open.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkImageButton;
class GkPopupMenu;
struct GkMenuItemRecord;

class GkWindowTitleBar : public GkThing, public GkTextHolder {
public:
    static constexpr std::uint8_t kTitleBarThing = 2;
    // Style bits.
    static constexpr std::uint16_t kSystemMenu = 0x0200;
    static constexpr std::uint16_t kSizeButtons = 0x0400;
    static constexpr std::uint16_t kCloseButton = 0x0800;
    static constexpr std::uint16_t kOwnTitle = 0x2000;
    // Button and menu ids.
    static constexpr std::uint16_t kCloseId = 1000;
    static constexpr std::uint16_t kSystemMenuId = 1001;
    static constexpr std::uint16_t kMaximizeId = 1008;
    static constexpr std::uint16_t kMinimizeId = 1009;
    static constexpr std::uint16_t kRestoreId = 1010;
    static constexpr int kTitleFontIndex = 1;
    static constexpr std::int16_t kMinimumHeight = 18;

    GkWindowTitleBar(const char* title, std::uint16_t style);
    // Destroys the system menu.
    ~GkWindowTitleBar() override;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;

    // The maximise button and menu item show maximise or restore as the window is, and the bar
    // fits itself to the window's top edge inside its frame.
    virtual void UpdateMaximizeButton();

    // Replaces the system menu by one built from the records, when the bar has one.
    void SetSystemMenu(const GkMenuItemRecord* records);

    // The bar's height for a font of this height.
    static std::int16_t HeightForFont(int fontHeight);
    // The records of the system menu: Close, a separator, Minimize, Maximize.
    static const GkMenuItemRecord* SystemMenuRecords();

    std::int16_t BarHeight() const { return m_barHeight; }
    GkPopupMenu* SystemMenu() const { return m_systemMenu; }

private:
    void BuildSystemMenu(const GkMenuItemRecord* records);
    void CloseMenu();
    void OpenMenu();
    void LayoutButtons();
    // Passes a window command straight to the parent.
    void Command(std::uint16_t type);

    GkImageButton* m_systemButton = nullptr;
    GkImageButton* m_closeButton = nullptr;
    GkImageButton* m_minimizeButton = nullptr;
    GkImageButton* m_maximizeButton = nullptr;
    GkPopupMenu* m_systemMenu = nullptr;
    std::int16_t m_barHeight;
};
