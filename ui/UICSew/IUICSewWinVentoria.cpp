#include "ui/UICSew/IUICSewWinVentoria.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICSew/UICSewTrace.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICSew {

namespace {

// Process-wide: one advice window at a time (UI thread only).
IUICSewWinVentoria::IFactory* g_adviceFactory = nullptr;
bool g_adviceOpen = false;
UIF::CUIFWidget* g_adviceRoot = nullptr;

} // namespace

IUICSewWinVentoria::IUICSewWinVentoria(CUICSewVentoria* ventoria) : m_ventoria(ventoria)
{
    TCSI_ASSERT(ventoria != nullptr);
}

void IUICSewWinVentoria::close()
{
    closeOpenWindow();
}

void IUICSewWinVentoria::closeOpenWindow()
{
    if (!g_adviceOpen) {
        return;
    }
    g_adviceOpen = false;
    if (g_adviceRoot != nullptr) {
        g_adviceRoot->destroyLater();
        g_adviceRoot = nullptr;
    }
}

void IUICSewWinVentoria::show()
{
    if (g_adviceOpen) {
        close();
        return;
    }
    GkThing* parent = UICUtil::popupParent();
    if (parent == nullptr) {
        g_trace.line(TCSI::kTraceError, "IUICSewWinVentoria: no screen to show the sewing advice in");
        return;
    }
    g_adviceOpen = true;
    UIF::CUIFWidget* root = createWindow();
    g_adviceRoot = root;
    m_ventoria->rearmSingleModeRequest();
    (new UIF::CUIFDialog(root))->showModalIn(parent);
    // See NOTE 1.
    if (g_adviceRoot == root) {
        g_adviceOpen = false;
        g_adviceRoot = nullptr;
    }
}

void IUICSewWinVentoria::setFactory(IFactory* factory)
{
    TCSI_ASSERT(g_adviceFactory == nullptr);
    g_adviceFactory = factory;
}

void IUICSewWinVentoria::destroyFactory()
{
    TCSI_ASSERT(g_adviceFactory != nullptr);
    IFactory* factory = g_adviceFactory;
    g_adviceFactory = nullptr;
    delete factory;
}

void IUICSewWinVentoria::create(CUICSewVentoria* ventoria)
{
    TCSI_ASSERT(g_adviceFactory != nullptr);
    g_adviceFactory->create(ventoria);
}

bool IUICSewWinVentoria::isWindowOpen()
{
    return g_adviceOpen;
}

} // namespace UICSew

// NOTE 1: the modal dialog has ended. When close ended it, the root is forgotten already. When
// the dialog ended another way (its content destroyed by someone else, the kit's loop ended), the
// root is gone with it: keeping the open flag and the pointer would have the next press of the
// advice key "close" a widget that no longer exists instead of opening the window again.
