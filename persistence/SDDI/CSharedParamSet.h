#pragma once
// The properties that go with a storage-device request: a read-only parameter set shared by
// counted pointers (SharedParamSetPtr) between the requesting thread and the storage-device
// manager's. It shares the parameter objects it is filled from. The last release deletes it.
#include "framework/MMU/CRefCounted.h"
#include "framework/MMU/PooledClass.h"
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/SDDI/SddiFwd.h"

namespace SDDI {

class CSharedParamSet : public PARI::CReadParamSet, public MMU::CRefCounted {
public:
    CSharedParamSet() = default;
    // Shares all the other set's parameters.
    explicit CSharedParamSet(const PARI::IParameterSet& other);
    CSharedParamSet(const CSharedParamSet&) = delete;
    // Replaces the held parameters by the other set's; nothing for the set itself.
    CSharedParamSet& operator=(const PARI::IParameterSet& other);
    CSharedParamSet& operator=(const CSharedParamSet& other);

    // From the class's own paged pool (the parameter set's pool serves only its own size).
    MMU_PAGED_POOLED_CLASS

protected:
    ~CSharedParamSet() override = default;
};

} // namespace SDDI
