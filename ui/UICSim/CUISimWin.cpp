#include "ui/UICSim/CUISimWin.h"

#include "ui/UICSim/CSimFabricObserver.h"
#include "ui/UICSim/CUICSimModelPFEItem.h"
#include "ui/UICSim/CUICSimTrackMgr.h"
#include "ui/UICSim/CUISimActionChangePFEItemValue.h"
#include "ui/UICSim/CUISimActionEncoder.h"
#include "ui/UICSim/CUISimActionKey.h"
#include "ui/UICSim/CUISimActionPressedChangePFEItemValue.h"
#include "ui/UICSim/CUISimActionSavePFEItemValues.h"
#include "ui/UICSim/CUISimActionTerminate.h"
#include "ui/UICSim/CUISimModelContextHelp.h"
#include "ui/UICSim/CUISimModelKeyLED.h"
#include "ui/UICSim/CUISimulation.h"
#include "ui/UUII/CUUIWinThread.h"

namespace UICSim {

CUISimWin::CUISimWin(CUISimulation* simulation) : m_simulation(simulation) {}

CUISimWin::~CUISimWin()
{
    if (m_trackManager != nullptr) {
        m_trackManager->release();
    }
}

CUISimActionChangePFEItemValue* CUISimWin::createActionChangePFEItemValue(const std::string& itemName, double value)
{
    return new CUISimActionChangePFEItemValue(itemName, value);
}

CUISimWin::CActionCopyScreenToClipboard* CUISimWin::createActionCopyScreenToClipboard()
{
    return new CActionCopyScreenToClipboard();
}

CUISimActionEncoder* CUISimWin::createActionEncoder(std::uint16_t encoderCode, std::int32_t delta)
{
    return new CUISimActionEncoder(encoderCode, delta);
}

CUISimActionKey* CUISimWin::createActionKey(std::uint16_t keyCode, bool pressed)
{
    return new CUISimActionKey(keyCode, pressed);
}

CUISimActionPressedChangePFEItemValue* CUISimWin::createActionPressedChangePFEItemValue(const std::string& itemName,
                                                                                        double value)
{
    return new CUISimActionPressedChangePFEItemValue(itemName, value);
}

CUISimActionSavePFEItemValues* CUISimWin::createActionSavePFEItemValues()
{
    return new CUISimActionSavePFEItemValues();
}

CUISimActionTerminate* CUISimWin::createActionTerminate()
{
    return new CUISimActionTerminate();
}

CUISimModelContextHelp* CUISimWin::createModelContextHelp()
{
    return new CUISimModelContextHelp();
}

CUISimModelKeyLED* CUISimWin::createModelKeyLED(std::int32_t ledId)
{
    return new CUISimModelKeyLED(ledId);
}

CUICSimModelPFEItem* CUISimWin::createModelPFEItem(const std::string& itemName, std::int32_t angleView)
{
    return new CUICSimModelPFEItem(itemName, angleView);
}

CSimFabricObserver* CUISimWin::getFabricObserver()
{
    return m_simulation != nullptr ? m_simulation->getFabricObserver() : nullptr;
}

UIF::CUIFValueModel* CUISimWin::getModelFabric()
{
    CSimFabricObserver* observer = getFabricObserver();
    return observer != nullptr ? observer->getModelFabric() : nullptr;
}

CUICSimTrackMgr* CUISimWin::getTrackManager()
{
    if (m_trackManager == nullptr) {
        m_trackManager = new CUICSimTrackMgr();
        m_trackManager->addRef();
    }
    return m_trackManager;
}

void CUISimWin::CActionCopyScreenToClipboard::execute(float /*argument*/)
{
    UUII::CUUIWinThread::instance()->copyScreenToClipboard();
}

} // namespace UICSim
