/*
 * Makes a statechart readable from another thread: it is listed on construction, gets its thread
 * id and possibly its name in setThread(), and is marked started in startBehavior(). writeState()
 * combines these atomics with the root's active sub-state.
 */
#include "messaging/TCSI/CObservableReactive.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/BTI/RunTimeClassName.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/CObservablesAdmin.h"

#include <typeinfo>

namespace TCSI {

CObservableReactive::CObservableReactive() : CObservableReactive(nullptr) {}

CObservableReactive::CObservableReactive(const char* name) : FwReactive(), m_name(name)
{
    CObservablesAdmin::getInstance()->addReactiveObservable(this);
}

CObservableReactive::~CObservableReactive()
{
    if (CObservablesAdmin* admin = CObservablesAdmin::findInstance()) {
        admin->removeReactiveObservable(this);
    }
}

void CObservableReactive::setThread(FwThread* thread, bool active)
{
    // Must precede the getThread() calls below, which are meant to see the new thread.
    FwReactive::setThread(thread, active);
    m_threadId.store(getThread() != nullptr ? getThread()->getOsThreadId() : 0, std::memory_order_relaxed);
    if (m_name.load(std::memory_order_acquire) == nullptr) {
        // Done here and not in the constructor, where typeid(*this) would still give this base
        // class instead of the derived one.
        m_className = BTI::runTimeClassName(typeid(*this));
        // The release store follows the filling of the string and pairs with the acquire load in
        // writeState(), so a reader that sees the pointer also sees the complete text. Later calls
        // find a name and leave the string untouched, which keeps the pointer valid.
        m_name.store(m_className.c_str(), std::memory_order_release);
    }
}

bool CObservableReactive::startBehavior()
{
    m_started.store(true, std::memory_order_relaxed);
    return FwReactive::startBehavior();
}

void CObservableReactive::writeState(BTI::ITypedWriter& writer)
{
    FwComponentState* root = getRootState();
    if (root == nullptr) {
        return;
    }
    const char* name = m_name.load(std::memory_order_acquire);
    writer.writeULong(m_threadId.load(std::memory_order_relaxed));
    // A null text writes as an empty one; not every writer takes null.
    writer.writeCString(name != nullptr ? name : "");
    FwState* active = root->getSubState();
    if (m_started.load(std::memory_order_relaxed) && active != nullptr) {
        writer.writeCString(BTI::runTimeClassName(typeid(*active)).c_str());
    } else {
        writer.writeCString("not started");
    }
}

} // namespace TCSI
