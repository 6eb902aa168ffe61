/*
 * Wraps one content thing in a frameless dialog and closes the dialog when that content is
 * unlinked. Opening hides the parent's visible children and adds the dialog centred; a modal
 * opening then widens the rectangle to the screen and runs the execute loop. showModalLater
 * reaches the same modal path through a message queued to the dialog itself. When the dialog
 * leaves its parent as the front child, removeOther shows hidden things again.
 */
#include "ui/UIF/widgets/CUIFDialog.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UIF {

namespace {
// The kit's plain frame: no lines, so the dialog is the content's size.
constexpr std::uint16_t kNoFrame = GkThing::kFrameNone;
// The dialog's own message that opens it modally (showModalLater).
constexpr std::uint16_t kShowModalLaterMessage = 0x4001;
} // namespace

CUIFDialog::CUIFDialog(GkThing* content) : GkDialog(nullptr, nullptr, kFrameRaised), m_content(content)
{
    TCSI_ASSERT(content != nullptr);
    AddStatus(kDialogLayer);
    SetStyle(kNoFrame);
    m_rect = content->RealRect();
    m_client = content->RealRect();
    InitClient();
    Add(content, false);
}

void CUIFDialog::openIn(GkThing* parent)
{
    TCSI_ASSERT(parent != nullptr);
    m_modal = false;
    for (GkThing* child = parent->FirstChild(); child != nullptr;) {
        // Read before the hide message runs the child's own code, so the walk does not depend on
        // the child's links afterwards.
        GkThing* next = child->NextSibling();
        if (child->HasStatus(kVisible)) {
            child->Message(GkMessage(child, GkMessage::kHide));
        }
        child = next;
    }
    parent->Center(this);
    parent->Add(this, true);
}

std::int16_t CUIFDialog::showModalIn(GkThing* parent)
{
    openIn(parent);
    // Set after openIn, which resets it; closeAfterContentRemoved reads it to choose how to close.
    m_modal = true;
    if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr) {
        // Pointer input anywhere on the screen reaches the loop: nothing beneath is shown.
        m_rect = manager->RealRect();
    }
    return Execute();
}

void CUIFDialog::showModalLater(GkThing* parent)
{
    TCSI_ASSERT(parent != nullptr);
    m_laterParent = parent;
    if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
        queue->Push(GkMessage(this, kShowModalLaterMessage));
        return;
    }
    m_laterParent = nullptr;
    showModalIn(parent);
}

std::int16_t CUIFDialog::Message(const GkMessage& message)
{
    if (message.type == kShowModalLaterMessage && m_laterParent != nullptr) {
        GkThing* parent = m_laterParent;
        // Cleared before the loop starts, because showModalIn returns only after Execute ends; a
        // repeated message then falls through to the base.
        m_laterParent = nullptr;
        return showModalIn(parent);
    }
    return GkDialog::Message(message);
}

void CUIFDialog::Remove(GkThing* thing, bool draw)
{
    if (thing == m_content) {
        GkDialog::Remove(thing, false);
        closeAfterContentRemoved();
        return;
    }
    removeOther(thing, draw);
}

void CUIFDialog::closeAfterContentRemoved()
{
    if (m_modal) {
        if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
            queue->Push(GkMessage(this, GkMessage::kClose));
        }
        return;
    }
    Destroy(this);
}

void CUIFDialog::removeOther(GkThing* thing, bool draw)
{
    GkThing* parent = m_parent;
    // Worked out before the base unlinks the dialog, since its parent link and its place among the
    // children are needed to decide whether anything must be shown again.
    const bool frontDialog = thing == this && parent != nullptr && parent->FirstChild() == this;
    GkDialog::Remove(thing, draw);
    if (!frontDialog) {
        return;
    }
    // Show what this dialog hid, down to and including the next dialog layer.
    for (GkThing* child = parent->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (child->HasStatus(kVisible)) {
            continue;
        }
        child->Message(GkMessage(child, GkMessage::kShow));
        if (child->HasStatus(kDialogLayer)) {
            break;
        }
    }
    GkPresentationManager* manager = GetPresentationManager();
    GkMessageQueue* queue = GetMessageQueue();
    if (manager != nullptr && queue != nullptr) {
        manager->Invalidate(manager->RealRect());
        queue->Push(GkMessage(manager, GkMessage::kDraw));
    }
}

} // namespace UIF
