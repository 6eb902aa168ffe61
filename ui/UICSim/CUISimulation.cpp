#include "ui/UICSim/CUISimulation.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSim/CSimFabricObserver.h"
#include "ui/UICSim/CUICSimBobbinWinder.h"

namespace UICSim {

CUISimulation::CUISimulation(FwThread* thread) : UICI::IUISubApp(thread) {}

CUISimulation::~CUISimulation()
{
    terminateThings();
}

bool CUISimulation::create()
{
    m_fabricObserver = new CSimFabricObserver();
    m_bobbinWinder = new CUICSimBobbinWinder();
    return true;
}

void CUISimulation::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->start();
    registerParameter(kPresserFootName, true);
    handle.reset();
}

void CUISimulation::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUISimulation::startThings() {}

void CUISimulation::terminateThings()
{
    delete m_fabricObserver;
    m_fabricObserver = nullptr;
    delete m_bobbinWinder;
    m_bobbinWinder = nullptr;
}

void CUISimulation::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/) {}

} // namespace UICSim
