#include "gui_kit/core/GkDialog.h"

#include "gui_kit/controls/GkWindowTitleBar.h"

namespace {

constexpr std::uint32_t kDialogGrey = 0xC0C0C0;

// The standard button whose pressed signal (8) the message type is, or 0.
std::int16_t dialogButton(std::uint16_t type)
{
    if (type < GkMessage::kSignalBase || (type - GkMessage::kSignalBase) % 16 != GkThing::kSignalPressed) {
        return 0;
    }
    const int id = (type - GkMessage::kSignalBase) / 16;
    if (id == 1000 || (id >= 1002 && id <= 1008)) {
        return static_cast<std::int16_t>(id);
    }
    return 0;
}

} // namespace

GkDialog::GkDialog(const GkRectangle& rect, const char* title, GkThing* owner, std::uint16_t style)
    : GkDecoratedWindow(rect, style), m_owner(owner)
{
    Build(title);
}

GkDialog::GkDialog(const char* title, GkThing* owner, std::uint16_t style) : GkDecoratedWindow(style), m_owner(owner)
{
    Build(title);
}

void GkDialog::Build(const char* title)
{
    m_type = kDialogThing;
    m_colours[0] = kDialogGrey;
    if (title != nullptr && title[0] != '\0') {
        Add(new GkWindowTitleBar(title, kTitleBarStyle), true);
        m_status |= kMovable;
    }
}

std::int16_t GkDialog::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kShow) {
        GkDecoratedWindow::Message(message);
        if (m_owner == nullptr) {
            m_owner = m_parent;
        }
        return 0;
    }
    const std::int16_t button = dialogButton(message.type);
    if (button == 0 || IsModal()) {
        if (button == kApplyButton) {
            return 0;
        }
        return GkDecoratedWindow::Message(message);
    }
    TellOwner(button);
    if (button != kApplyButton) {
        Destroy(this);
    }
    return 0;
}

void GkDialog::TellOwner(std::int16_t button)
{
    if (m_owner == nullptr) {
        return;
    }
    GkMessage result(m_owner, kDialogResult);
    result.data = button;
    result.source = this;
    m_owner->Message(result);
}
