#include "ui/UICUtil/ModelDrivenWindow.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"

#include <string>

namespace UICUtil {

ModelDrivenWindow::ModelDrivenWindow(const char* windowName) : m_windowName(windowName) {}

void ModelDrivenWindow::close()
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

void ModelDrivenWindow::modelChanged()
{
    if (m_open && !isShowCondition()) {
        close();
        return;
    }
    if (!m_open && isShowCondition()) {
        openWindow();
    }
}

void ModelDrivenWindow::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceError, std::string(m_windowName) + ": no screen to open the window in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    showContent(parent);
}

void ModelDrivenWindow::showContent(GkThing* parent)
{
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void ModelDrivenWindow::forgetContent()
{
    m_open = false;
    m_content = nullptr;
}

} // namespace UICUtil
