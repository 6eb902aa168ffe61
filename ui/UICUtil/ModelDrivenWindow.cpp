/*
 * Acts on a model change only when the window's open state and the show condition disagree, so
 * repeated changes neither reopen nor reclose it.
 */
#include "ui/UICUtil/ModelDrivenWindow.h"

#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"

#include "messaging/TCSI/TraceLevels.h"

#include <string>

namespace UICUtil {

ModelDrivenWindow::ModelDrivenWindow(const char* windowName) : m_windowName(windowName) {}

void ModelDrivenWindow::modelChanged()
{
    if (isOpen() && !isShowCondition()) {
        close();
        return;
    }
    if (!isOpen() && isShowCondition()) {
        openWindow();
    }
}

void ModelDrivenWindow::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        // The window stays closed; a later model change tries again if the condition still holds.
        g_trace.line(TCSI::kTraceError, std::string(m_windowName) + ": no screen to open the window in");
        return;
    }
    openContentIn(parent);
}

} // namespace UICUtil
