/*
 * Publishes a named float through the administrator's list, which holds a bare pointer to it from
 * construction to destruction.
 */
#include "messaging/TCSI/CObservableFloat.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/CTraceWriter.h"

#include <utility>

namespace TCSI {

CObservableFloat::CObservableFloat(std::string name, const CTraceObservable& owner, float value)
    : m_ownerId(owner.getId()), m_name(std::move(name)), m_value(value)
{
    // Creates the administrator if there is none yet, so the object can be constructed before
    // createInstance() is called.
    CObservablesAdmin::getInstance()->addValueObservable(this);
}

CObservableFloat::~CObservableFloat()
{
    // A null result means the administrator is already destroyed and its list with it, leaving
    // nothing to remove.
    if (CObservablesAdmin* admin = CObservablesAdmin::findInstance()) {
        admin->removeValueObservable(this);
    }
}

void CObservableFloat::writeState(BTI::ITypedWriter& writer)
{
    writer.writeULong(m_ownerId);
    writer.writeString(m_name);
    // The type code goes ahead of the value, so that a reader knows how to decode what follows.
    writer.writeUChar(CTraceWriter::kTagFloat);
    writer.writeFloat(getValue());
}

} // namespace TCSI
