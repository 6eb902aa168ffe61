#include "commands/CMDI/ICmdCB.h"

#include "commands/CMDI/CmdiEvents.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"

namespace CMDI {

// Delivers the queued outcomes to its callback on the thread it is bound to.
class ICmdCB::CAsyncNotifier : public FwReactive {
public:
    CAsyncNotifier(ICmdCB& callback, FwThread* thread) : FwReactive(thread, false), m_callback(callback) {}

    std::int32_t handleEvent(FwEvent* event) override
    {
        switch (event->getId()) {
        case kEvCMDINotifySuccessful:
            m_callback.onCmdSuccessful();
            return kConsumed;
        case kEvCMDINotifyFailed:
            m_callback.onCmdFailed();
            return kConsumed;
        default:
            return kNotConsumed;
        }
    }

private:
    ICmdCB& m_callback;
};

ICmdCB::ICmdCB() = default;

ICmdCB::~ICmdCB() = default;

void ICmdCB::postSuccessful()
{
    post(true);
}

void ICmdCB::postFailed()
{
    post(false);
}

void ICmdCB::post(bool successful)
{
    // A fresh event per outcome: two outcomes may be queued at once (see NOTE 1).
    auto* event = new FwEvent(successful ? kEvCMDINotifySuccessful : kEvCMDINotifyFailed);
    FwThread* thread = getNotifyThread();
    std::lock_guard lock(m_mutex);
    if (m_notifier == nullptr) {
        m_notifier = std::make_unique<CAsyncNotifier>(*this, thread);
    } else {
        m_notifier->setThread(thread, false);
    }
    if (!m_notifier->send(event)) {
        delete event;
    }
}

} // namespace CMDI

// NOTE 1: a notifier could keep one embedded event per outcome and reuse it, which allocates
// nothing; but a callback that starts two commands (or is told an outcome twice) would then queue
// the same event twice and corrupt the thread's queue. Events come from the framework's memory
// manager, so an outcome costs one small block.
