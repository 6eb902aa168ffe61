/*
 * Pairs taking a parameter adapter, counted and observed, with dropping it again.
 */
#include "ui/UICSew/UICSewFeatureAdapters.h"

#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"

namespace UICSew {

UICI::CUIParamAdapter* takeFeatureAdapter(UICI::CUIParameters* parameters, std::uint16_t id, UIF::CUIFModelCB* observer)
{
    UICI::CUIParamAdapter* adapter = parameters->getParamAdapter(id);
    adapter->addRef();
    adapter->addObserver(observer);
    return adapter;
}

void dropFeatureAdapter(UICI::CUIParamAdapter*& adapter, UIF::CUIFModelCB* observer)
{
    if (adapter == nullptr) {
        return;
    }
    // The observer goes first, while the reference is still held, because release may delete the
    // adapter.
    adapter->removeObserver(observer);
    adapter->release();
    adapter = nullptr;
}

} // namespace UICSew
