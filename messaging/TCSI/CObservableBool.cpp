/*
 * Publishes a named flag: construction lists it with the administrator, which later calls back to
 * have it written, and destruction takes it off the list.
 */
#include "messaging/TCSI/CObservableBool.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/CTraceWriter.h"

#include <utility>

namespace TCSI {

CObservableBool::CObservableBool(std::string name, const CTraceObservable& owner, bool value)
    : m_ownerId(owner.getId()), m_name(std::move(name)), m_value(value)
{
    // Comes last, when the members are set, because another thread's walk over the list may call
    // writeState() at once.
    CObservablesAdmin::getInstance()->addValueObservable(this);
}

CObservableBool::~CObservableBool()
{
    // Looks up without creating, so an object that outlives the administrator does not bring up a
    // new one.
    if (CObservablesAdmin* admin = CObservablesAdmin::findInstance()) {
        admin->removeValueObservable(this);
    }
}

void CObservableBool::writeState(BTI::ITypedWriter& writer)
{
    writer.writeULong(m_ownerId);
    writer.writeString(m_name);
    writer.writeUChar(CTraceWriter::kTagBool);
    writer.writeBool(getValue());
}

} // namespace TCSI
