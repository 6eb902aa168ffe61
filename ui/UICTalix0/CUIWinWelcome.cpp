/*
 * Builds the welcome screen into a parent and takes it down again, with m_root as the one record
 * of whether it is shown. Building hands m_root to the library, and closing clears it and queues a
 * redraw, so build and close can alternate.
 */
#include "ui/UICTalix0/CUIWinWelcome.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/models/CUIModelVectorParam.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

constexpr CScreenName<CUIWinWelcome> kWelcomeNames[] = {
    {"appStatus", CScreenNameKind::model, [](auto& w, Args) { return w.getAppStatusModel(); }},
    // The list's model is the window's own, new at each build; each entry's picture is
    // "needle_type_" and the needle type.
    {"needleTypes", CScreenNameKind::model,
     [](auto&, Args) {
         return new UICUtil::CUIModelVectorParam(CUIWinWelcome::kNeedleTypes, CUIWinWelcome::kNeedleTypeCurrent,
                                                 "needle_type_");
     }},
    {"enterInitialMode", CScreenNameKind::action, [](auto& w, Args) { return w.getEnterInitialModeAction(); }},
};

} // namespace

CUIWinWelcome::~CUIWinWelcome()
{
    close();
}

CScreenNames CUIWinWelcome::screenNames()
{
    return CScreenNames(kWelcomeNames, *this);
}

void CUIWinWelcome::build(GkThing* parent)
{
    if (parent == nullptr) {
        return;
    }
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    // Nothing else in this class sets m_root to a tree, so isShown() and close() rely on what this
    // call leaves in it.
    library.buildInPlace(kScreenClass, screenNames(), *this, *parent, m_root);
}

void CUIWinWelcome::close()
{
    if (m_root == nullptr) {
        return;
    }
    // Destruction is deferred but m_root is cleared at once, so isShown() is false straight away
    // and a second close() returns early.
    m_root->destroyLater();
    m_root = nullptr;
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    GkMessageQueue* queue = GkThing::GetMessageQueue();
    // Without a manager or a queue the tree is still given up; only the redraw is skipped.
    if (manager != nullptr && queue != nullptr) {
        manager->Invalidate(manager->RealRect());
        // The draw is queued, so close() returns before the screen is repainted.
        queue->Push(GkMessage(manager, GkMessage::kDraw));
    }
}

} // namespace UICTalix0
