/*
 * Gives the service sub-application a window whose build is empty: m_root keeps its null initial
 * value, close returns at its first test, and the calibration action is simply fetched from the
 * owner.
 */
#include "ui/UICTalix0/CUIWinPTPAM.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

// The owner, checked before the base takes it, so that a missing owner stops in this window.
CUISubAppService* ptpamOwner(CUISubAppService* owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 117);
    return owner;
}

} // namespace

// The base is constructed before m_owner is set, so the check wraps the parameter in the base's
// argument.
CUIWinPTPAM::CUIWinPTPAM(CUISubAppService* owner) : UICSrc::CUICSrcWinService(ptpamOwner(owner)), m_owner(owner) {}

CUIWinPTPAM::~CUIWinPTPAM()
{
    // Inside a destructor this call runs this class's close, even if a derived class overrides it.
    close();
}

void CUIWinPTPAM::build(GkThing* /*parent*/) {}

void CUIWinPTPAM::close()
{
    // With no root, no draw message is queued either.
    if (m_root == nullptr) {
        return;
    }
    m_root->destroyAtOnce();
    m_root = nullptr;
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    if (GkMessageQueue* queue = GkThing::GetMessageQueue(); queue != nullptr && manager != nullptr) {
        queue->Push(GkMessage(manager, GkMessage::kDraw));
    }
}

CUIActionCalibrateTouch* CUIWinPTPAM::getTouchCalibrationAction() const
{
    return m_owner->getCalibrateTouchAction();
}

} // namespace UICTalix0
