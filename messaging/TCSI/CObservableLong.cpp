/*
 * Publishes a named signed count through the administrator, which calls writeState() on whichever
 * thread asks for the values.
 */
#include "messaging/TCSI/CObservableLong.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/CTraceWriter.h"

#include <utility>

namespace TCSI {

CObservableLong::CObservableLong(std::string name, const CTraceObservable& owner, std::int32_t value)
    : m_ownerId(owner.getId()), m_name(std::move(name)), m_value(value)
{
    CObservablesAdmin::getInstance()->addValueObservable(this);
}

// The removal waits for the administrator's lock, so a walk that is writing this object finishes
// before its members go.
CObservableLong::~CObservableLong()
{
    if (CObservablesAdmin* admin = CObservablesAdmin::findInstance()) {
        admin->removeValueObservable(this);
    }
}

void CObservableLong::writeState(BTI::ITypedWriter& writer)
{
    writer.writeULong(m_ownerId);
    writer.writeString(m_name);
    writer.writeUChar(CTraceWriter::kTagLong);
    // The value is loaded once, here, so a concurrent setValue() yields either the old or the new
    // number, never a mixture.
    writer.writeLong(getValue());
}

} // namespace TCSI
