/*
 * Walks an owned vector of device pointers with a cursor that the caller keeps, so several walks
 * can share one list; getIterator has to set the cursor before hasNext or getNext uses it.
 */
#include "persistence/SDDI/CDeviceEnumerator.h"

#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace SDDI {

CDeviceEnumerator::CDeviceEnumerator(std::unique_ptr<Devices> devices) : m_devices(std::move(devices))
{
    TCSI_ASSERT(m_devices != nullptr);
}

void CDeviceEnumerator::getIterator(Iterator& iterator) const
{
    iterator = m_devices->begin();
}

bool CDeviceEnumerator::hasNext(const Iterator& iterator) const
{
    return iterator != m_devices->end();
}

ILogicDevice* CDeviceEnumerator::getNext(Iterator& iterator) const
{
    if (!hasNext(iterator)) {
        return nullptr;
    }
    return *iterator++;
}

} // namespace SDDI
