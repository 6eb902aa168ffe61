/*
 * Opens the context help over the current screen: execute finds the popup parent, wraps a new
 * window in a dialog and lets openIn decide between showing and toggling off. The window's
 * constructor has the screen library build the widget tree, with the table below linking screen
 * names to the window's models. The root kept from that build is what getRoot hands out and close
 * destroys.
 */
#include "ui/UICTalix0/CUIActionContextHelp.h"

#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

using ContextHelpWindow = CUIActionContextHelp::CWinContextHelp;

// Bound while the constructor is still building the tree, so an entry may use the base's models
// but would find m_root null.
constexpr CScreenName<ContextHelpWindow> kContextHelpNames[] = {
    {"modelMode", CScreenNameKind::model, [](auto& w, Args) { return w.getModelMode(); }},
    {"modelHelp", CScreenNameKind::model, [](auto& w, Args) { return w.getModelHelp(); }},
};

} // namespace

void CUIActionContextHelp::execute(float)
{
    GkThing* parent = UICUtil::popupParent();
    // Tested before anything is allocated, so this return leaves no dialog or window behind.
    if (parent == nullptr) {
        g_trace.line(TCSI::kTraceWarning, "Context help asked for without a screen");
        return;
    }
    // The dialog owns the window; a second dialog closes the open one and deletes itself.
    (new UIF::CUIFContextHelpDialog(new CWinContextHelp))->openIn(parent);
}

CUIActionContextHelp::CWinContextHelp::CWinContextHelp(CScreenLibrary* library)
{
    CScreenLibrary& screens = library != nullptr ? *library : CScreenLibrary::instance();
    m_root = screens.build(kScreenClass, screenNames(), *this);
}

CScreenNames CUIActionContextHelp::CWinContextHelp::screenNames()
{
    return CScreenNames(kContextHelpNames, *this);
}

GkThing* CUIActionContextHelp::CWinContextHelp::getRoot()
{
    return m_root;
}

void CUIActionContextHelp::CWinContextHelp::close()
{
    if (m_root != nullptr) {
        m_root->destroyLater();
    }
}

} // namespace UICTalix0
