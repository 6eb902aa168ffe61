#include "io/PDOI/CCmdPDOPowerDown.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "io/PDOI/IPowerDownObserver.h"
#include "io/PDOI/IPowerDownObserverMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace PDOI {

namespace {

// The power down handed to the command's session thread.
constexpr std::int32_t kPowerDownRelayId = 15205;

} // namespace

// Hands the observer's power-down notice to the session's thread, where a command may be run and
// ended. Thread: bound to the session's thread. Owned by its command.
class CCmdPDOPowerDown::CPowerDownRelay : public FwReactive {
public:
    CPowerDownRelay(CCmdPDOPowerDown& command, FwThread* thread)
        : FwReactive(thread, false), m_command(command), m_relaying(this, &m_root, &m_root, {&CPowerDownRelay::onEvent})
    {
        m_root.setDefault(&m_relaying);
        setRootState(&m_root);
        TCSI_ASSERT(startBehavior());
    }
    ~CPowerDownRelay() override { setRootState(nullptr); }

    void relay() { TCSI_ASSERT(send(new FwEvent(kPowerDownRelayId))); }

private:
    class CRoot : public FWK::CRootState {};

    std::int32_t onEvent(std::int32_t eventId)
    {
        if (static_cast<std::int16_t>(eventId) != kPowerDownRelayId) {
            return kNotConsumed;
        }
        m_command.runPowerDown();
        return kConsumed;
    }

    CCmdPDOPowerDown& m_command;
    CRoot m_root;
    FWK::CLeaf<CPowerDownRelay> m_relaying;
};

void CCmdPDOPowerDown::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPDOPowerDown>);
}

CCmdPDOPowerDown::CCmdPDOPowerDown() = default;

CCmdPDOPowerDown::CCmdPDOPowerDown(std::uint32_t priority) : m_priority(priority) {}

CCmdPDOPowerDown::~CCmdPDOPowerDown() = default;

void CCmdPDOPowerDown::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Priority", m_priority);
    addNestedCommand(context, "Commands", m_command);
}

std::vector<CMDI::ICmd*> CCmdPDOPowerDown::getNestedCommands() const
{
    return presentOf({m_command.get()});
}

FwThread* CCmdPDOPowerDown::getPowerDownThread()
{
    return getSession() != nullptr ? getSession()->getThread() : nullptr;
}

void CCmdPDOPowerDown::onInit()
{
    ICmdParent::onInit();
    if (m_relay == nullptr) {
        m_relay = std::make_unique<CPowerDownRelay>(*this, getSession()->getThread());
    }
}

void CCmdPDOPowerDown::doExecute()
{
    IPowerDownObserverMGR* manager = SYMI::CManagerSingleton<IPowerDownObserverMGR>::getInstance();
    TCSI_ASSERT(manager != nullptr);
    IPowerDownObserver* observer = manager->getPowerDownObserver();
    TCSI_ASSERT(observer != nullptr);
    if (!m_registered) {
        observer->registerPowerDown(this);
        m_registered = true;
    }
}

void CCmdPDOPowerDown::onPowerDown()
{
    m_relay->relay();
}

void CCmdPDOPowerDown::runPowerDown()
{
    // A power down that was on its way when the command ended finds nothing to do.
    if (!isRunning()) {
        return;
    }
    if (m_command == nullptr) {
        notifySuccessful();
        return;
    }
    m_command->execute(this);
}

void CCmdPDOPowerDown::onCmdSuccessful()
{
    notifySuccessful();
}

void CCmdPDOPowerDown::onCmdFailed()
{
    notifyFailed();
}

void CCmdPDOPowerDown::onTerminate()
{
    ICmdParent::onTerminate();
    if (!m_registered) {
        return;
    }
    m_registered = false;
    if (IPowerDownObserverMGR* manager = SYMI::CManagerSingleton<IPowerDownObserverMGR>::getInstance()) {
        if (IPowerDownObserver* observer = manager->getPowerDownObserver()) {
            observer->unregisterPowerDown(this);
        }
    }
}

} // namespace PDOI
