#include "machine/MAC/CBobbinWinderSwitch.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PooledClass.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "framework/statecharts/FwEvent.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "machine/MAC/MacTrace.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"

#include <string>

namespace MAC {

namespace {

// A change of the switch, made on the thread that changed the input from a class pool, which is
// safe across threads, and handled on the machine controller's thread.
class evMACBobbinWinderSwitched : public FwEvent {
    MMU_POOLED_CLASS

public:
    static constexpr std::int32_t kId = 28215;
    static constexpr std::uint32_t kPoolSize = 8;

    explicit evMACBobbinWinderSwitched(FwReactive* destination) : FwEvent(kId, destination) {}
};

} // namespace

MMU_DEFINE_POOLED_CLASS(evMACBobbinWinderSwitched, evMACBobbinWinderSwitched::kPoolSize)

CBobbinWinderSwitch::CBobbinWinderSwitch(FwThread* thread) : FwReactive(thread)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_switch = IOPI::IDigitalInput::fromIOPoint(points != nullptr ? points->getIOPoint(kPointName) : nullptr);
    if (m_switch == nullptr) {
        g_trace.line(TCSI::kTraceWarning, std::string("the bobbin winder's switch ") + kPointName +
                                              " is missing: KVD_BOBBIN_WINDER_IS_ACTIVATED follows no switch");
        return;
    }
    m_switch->check();
    m_switch->setInterruptCB(this);
    m_switch->open();
}

CBobbinWinderSwitch::~CBobbinWinderSwitch()
{
    if (m_switch != nullptr) {
        m_switch->setInterruptCB(nullptr);
    }
}

void CBobbinWinderSwitch::onInterrupt()
{
    // The level is read on the machine controller's thread: a burst of changes that fills the
    // pool leaves the last one to the events already queued, which read the level then.
    if (evMACBobbinWinderSwitched::getPool().getUsedCount() >= evMACBobbinWinderSwitched::kPoolSize) {
        return;
    }
    FwReactive::send(new evMACBobbinWinderSwitched(this));
}

std::int32_t CBobbinWinderSwitch::handleEvent(FwEvent* event)
{
    if (event->getId() != evMACBobbinWinderSwitched::kId || m_switch == nullptr) {
        return kConsumed;
    }
    std::int32_t level = 0;
    if (!m_switch->read(level)) {
        g_trace.line(TCSI::kTraceError, std::string("the bobbin winder's switch ") + kPointName + " cannot be read");
        return kConsumed;
    }
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(kActivatedParameter, level != 0);
    return kConsumed;
}

} // namespace MAC
