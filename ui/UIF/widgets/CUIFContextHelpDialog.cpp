/*
 * Shows help for the place the user touches, with one static pointer naming the open dialog.
 * openIn claims that pointer and adds the dialog in front of the parent without hiding its
 * siblings; when another dialog is open, it closes that one and deletes the new one. A pointer
 * press goes through Message to selectPage, which searches the parent's things for a page and
 * passes it to the window. The pointer is cleared when the content is removed, or by the
 * destructor if it still names this dialog.
 */
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"

#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/widgets/IUIFWinContextHelp.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UIF {

CUIFContextHelpDialog* CUIFContextHelpDialog::s_openDialog = nullptr;

GkThing* CUIFContextHelpDialog::rootOf(IUIFWinContextHelp* window)
{
    TCSI_ASSERT(window != nullptr);
    return window->getRoot();
}

CUIFContextHelpDialog::CUIFContextHelpDialog(IUIFWinContextHelp* window) : CUIFDialog(rootOf(window)), m_window(window)
{
}

CUIFContextHelpDialog::~CUIFContextHelpDialog()
{
    if (s_openDialog == this) {
        s_openDialog = nullptr;
    }
    // The window's root is deleted with the dialog when it is still its child; the window
    // itself is not a kit thing.
    delete m_window;
}

bool CUIFContextHelpDialog::openIn(GkThing* parent)
{
    if (s_openDialog != nullptr) {
        close();
        delete this;
        return false;
    }
    s_openDialog = this;
    TCSI_ASSERT(parent != nullptr);
    m_modal = false;
    parent->Center(this);
    parent->Add(this, true);
    return true;
}

std::int16_t CUIFContextHelpDialog::showModalIn(GkThing* parent)
{
    // After false this object is already deleted, so no member may be touched on this path.
    if (!openIn(parent)) {
        return 0;
    }
    m_modal = true;
    return Execute();
}

void CUIFContextHelpDialog::close()
{
    CUIFContextHelpDialog* open = s_openDialog;
    if (open == nullptr) {
        return;
    }
    if (GkThing* root = open->m_window->getRoot(); root != nullptr) {
        root->Destroy(root);
    }
}

std::string CUIFContextHelpDialog::findHelpPage(std::int16_t x, std::int16_t y) const
{
    std::string chosen;
    GkThing* thing = m_parent != nullptr ? m_parent->FirstChild() : nullptr;
    while (thing != nullptr) {
        if (thing == this || !thing->ClipRect().Contains(x, y)) {
            thing = thing->NextSibling();
            continue;
        }
        if (thing->Type() == CUIFWidget::kWidgetType) {
            const char* page = static_cast<CUIFWidget*>(thing)->getHelpPage();
            if (page != nullptr && page[0] != '\0') {
                chosen = page;
            }
        }
        // The walk descends and never returns to a sibling: the frontmost thing containing the
        // point decides the branch, and things behind it are not searched even when that branch
        // has no page. A page found further out stays chosen until a deeper one replaces it.
        thing = thing->FirstChild();
    }
    return chosen;
}

void CUIFContextHelpDialog::selectPage(std::int16_t x, std::int16_t y)
{
    // The key-click sound of the touch.
    CUIFWidget::runGlobalActionCBs(nullptr);
    const std::string page = findHelpPage(x, y);
    m_window->showPage(page.empty() ? kGeneralPage : page.c_str());
}

std::int16_t CUIFContextHelpDialog::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kPointerDown) {
        selectPage(message.x, message.y);
        return 0;
    }
    return GkDialog::Message(message);
}

void CUIFContextHelpDialog::Draw()
{
    BeginDraw();
    if (HasStatus(kVisible) && m_window != nullptr) {
        if (GkThing* root = m_window->getRoot(); root != nullptr) {
            root->Draw();
        }
    }
    EndDraw();
}

void CUIFContextHelpDialog::Remove(GkThing* thing, bool draw)
{
    if (thing == m_content) {
        s_openDialog = nullptr;
    }
    CUIFDialog::Remove(thing, draw);
}

} // namespace UIF
