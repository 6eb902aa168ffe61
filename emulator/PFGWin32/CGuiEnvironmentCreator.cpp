#include "emulator/PFGWin32/CGuiEnvironmentCreator.h"

#include "emulator/PFGWin32/CGuiEnvironment.h"
#include "emulator/PFGWin32/GuiEvents.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFGWin32 {

class CGuiEnvironmentCreator_ROOT : public FWK::CRootState {};

class CGuiEnvironmentCreator_running : public FWK::CLeaf<CGuiEnvironmentCreator> {
public:
    CGuiEnvironmentCreator_running(CGuiEnvironmentCreator* owner, CGuiEnvironmentCreator_ROOT* root)
        : CLeaf(owner, root, root, {&CGuiEnvironmentCreator::onRunning})
    {
    }
};

CGuiEnvironmentCreator::CGuiEnvironmentCreator(FwThread* thread, CControlMailbox& mailbox)
    : FwReactive(thread, false), m_mailbox(mailbox), m_startedFlag(FwOsServiceFactory::instance().createEventFlag()),
      m_root(std::make_unique<CGuiEnvironmentCreator_ROOT>()),
      m_running(std::make_unique<CGuiEnvironmentCreator_running>(this, m_root.get()))
{
    m_root->setDefault(m_running.get());
    setRootState(m_root.get());
}

CGuiEnvironmentCreator::~CGuiEnvironmentCreator()
{
    setRootState(nullptr);
    m_environment.reset();
    delete m_startedFlag;
    // Last: the waiting shutdown goes on and no longer knows this object.
    if (m_endedFlag != nullptr) {
        m_endedFlag->signal();
    }
}

void CGuiEnvironmentCreator::start(std::uint32_t windowThreadId)
{
    TCSI_ASSERT(send(new evPFGWin32Startup(windowThreadId)));
    m_startedFlag->wait(-1);
}

void CGuiEnvironmentCreator::shutdown()
{
    FwOsEventFlag* ended = FwOsServiceFactory::instance().createEventFlag();
    m_endedFlag = ended;
    TCSI_ASSERT(send(new evPFGWin32Shutdown));
    // The creator is deleted on its own thread once it has handled the event (see NOTE 1).
    ended->wait(-1);
    delete ended;
}

std::int32_t CGuiEnvironmentCreator::onRunning(std::int32_t eventId)
{
    if (eventId == evPFGWin32Startup::kId) {
        TCSI_ASSERT(m_environment == nullptr);
        auto* startup = static_cast<evPFGWin32Startup*>(getCurrentEvent());
        m_environment = std::make_unique<CGuiEnvironment>(startup->windowThreadId, m_mailbox);
        m_startedFlag->signal();
        return kConsumed;
    }
    if (eventId == evPFGWin32Shutdown::kId) {
        m_environment.reset();
        setReachedTerminate();
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace PFGWin32

// NOTE 1: the creator's thread still uses the creator after its handler returns (the end of the
// dispatch), so the manager must not delete it when the handler is done. The creator therefore
// ends itself: the handler marks it terminated, the thread deletes it after the dispatch, and its
// destructor, on that thread, lets the waiting manager go on as its last act.
