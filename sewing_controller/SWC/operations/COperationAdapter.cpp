/*
 * Forwards a fired virtual function to its in-operation. Operation and key name are held as bare
 * pointers, so both must outlive the adapter.
 */
#include "sewing_controller/SWC/operations/COperationAdapter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

COperationAdapter::COperationAdapter(CInOperation* aOwner, const char* aKeyName) : myKeyName(aKeyName), myOwner(aOwner)
{
    TCSI_ASSERT(aOwner != nullptr);
}

COperationAdapter::~COperationAdapter() = default;

void COperationAdapter::onVirtualFunction()
{
    myOwner->execute();
}

} // namespace SWC
