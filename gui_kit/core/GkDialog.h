#pragma once
// A decorated window with an optional title bar and an owner that learns which standard button
// ended it. Modeless, a standard button (1000, 1002 to 1008) tells the owner with the dialog-result
// message (39, data word the button's id) and, except 1004 (apply), destroys the dialog. Modal
// (run by GkWindow::Execute), the button's id ends Execute instead and the owner hears nothing.
// Without an owner given, the parent at the first show becomes the owner.
// Thread: UI thread. Owned by its parent; the owner is not owned.
#include "gui_kit/core/GkDecoratedWindow.h"

#include <cstdint>

class GkDialog : public GkDecoratedWindow {
public:
    static constexpr std::uint8_t kDialogThing = 151;
    static constexpr std::uint16_t kDialogResult = 39;
    static constexpr std::uint16_t kApplyButton = 1004;
    // The title bar's style: system menu, close button, own copy of the title.
    static constexpr std::uint16_t kTitleBarStyle = 0x2A00;

    // A title (null or empty for none) gives the dialog a title bar and makes it movable.
    GkDialog(const GkRectangle& rect, const char* title, GkThing* owner, std::uint16_t style);
    // The rectangle of GkWindow(style).
    GkDialog(const char* title, GkThing* owner, std::uint16_t style);
    ~GkDialog() override = default;

    std::int16_t Message(const GkMessage& message) override;

    GkThing* Owner() const { return m_owner; }

private:
    void Build(const char* title);
    void TellOwner(std::int16_t button);

    GkThing* m_owner;
};
