#include "ui/UICUtil/DialogContentWindow.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICUtil {

void DialogContentWindow::close()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

void DialogContentWindow::closeAtOnce()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    UIF::CUIFWidget* content = m_content;
    m_content = nullptr;
    if (content != nullptr) {
        content->destroyAtOnce();
    }
}

void DialogContentWindow::openContentIn(GkThing* parent)
{
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    showContent(parent);
}

void DialogContentWindow::showContent(GkThing* parent)
{
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

} // namespace UICUtil
