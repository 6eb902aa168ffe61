#pragma once
// The read-only view of parameters: it shares the parameter objects of the sets and messages it
// is filled from and hands them out only as pointers to const parameters. A copy holds the same
// parameters, never copies of them. Thread: the owning component's; the shared parameters count
// their references under a lock, so views of one parameter may live on several threads.
#include "framework/MMU/PooledClass.h"
#include "parameters/PARI/IParameterSet.h"

#include <cstddef>
#include <cstdint>

namespace PARI {

class CReadParamSet : public IParameterSet {
public:
    CReadParamSet() = default;
    // Shares all the other set's parameters and takes its object id; no observers.
    explicit CReadParamSet(const IParameterSet& other);
    CReadParamSet(const CReadParamSet& other);
    // Empties this set and shares the other's parameters; the object id stays. Nothing for the
    // set itself.
    CReadParamSet& operator=(const IParameterSet& other);
    CReadParamSet& operator=(const CReadParamSet& other);

    // From the class's paged pool; a size other than the class's is a programming error.
    MMU_PAGED_POOLED_CLASS

    // The parameter itself; an empty pointer is a programming error (assertion).
    void addParameter(const ParameterPtr& parameter) override;
    // The parameter itself; null or empty is a programming error (assertion).
    void addParameter(const CParameter* parameter);
    void addParameter(const ParameterConstPtr& parameter);
    void merge(const IParameterSet& other, IParameterSet& replacedOut) override;

    // The parameter at the iterator, which moves on; empty at the end.
    ParameterConstPtr getNext(Iterator& iterator) const;
    // Empty when the set lacks the id.
    ParameterConstPtr getParameter(std::uint16_t id) const;

private:
    void share(const IParameterSet& other);
};

} // namespace PARI
