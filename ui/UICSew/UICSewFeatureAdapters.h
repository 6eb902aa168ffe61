#pragma once
// Package-internal: how the sewing indicator models hold the parameter adapters they follow. Each
// holds one reference on an adapter of the sub-application's parameter service and observes it
// between its create and terminate.
// Thread: the UI thread only.
#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UIF {
class CUIFModelCB;
}

namespace UICSew {

// The service's adapter of the id, with one reference taken and the observer registered.
UICI::CUIParamAdapter* takeFeatureAdapter(UICI::CUIParameters* parameters, std::uint16_t id,
                                          UIF::CUIFModelCB* observer);
// Removes the observer, releases the reference and clears the pointer; nothing for a null one.
void dropFeatureAdapter(UICI::CUIParamAdapter*& adapter, UIF::CUIFModelCB* observer);

} // namespace UICSew
