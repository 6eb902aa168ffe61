#pragma once
// The read-write parameter set: it owns private parameter objects that it may change. The
// generic addParameter puts a clone into the set; the typed add operations put in the very
// object given. Thread: the owning component's.
#include "framework/MMU/PooledClass.h"
#include "parameters/PARI/IParameterSet.h"

#include <cstddef>
#include <cstdint>

namespace PARI {

class CReadParamSet;

class CRwParamSet : public IParameterSet {
public:
    CRwParamSet() = default;
    // Clones of the other set's parameters; the object id stays 0 and there are no observers.
    explicit CRwParamSet(const IParameterSet& other);
    CRwParamSet(const CRwParamSet& other);
    // Clones of the other set's parameters in place of this set's; nothing for the set itself.
    CRwParamSet& operator=(const IParameterSet& other);
    CRwParamSet& operator=(const CRwParamSet& other);

    // From the class's paged pool; a size other than the class's is a programming error.
    MMU_PAGED_POOLED_CLASS

    // A clone of the parameter.
    void addParameter(const ParameterPtr& parameter) override;
    // The very object, shared with the caller; null or empty is a programming error (assertion).
    void addParameter(CParameter* parameter);
    void insertParameter(const ParameterPtr& parameter);
    void merge(const IParameterSet& other, IParameterSet& replacedOut) override;

    // The parameter at the iterator, which moves on; empty at the end.
    virtual ParameterPtr getNext(Iterator& iterator) const;
    // Empty when the set lacks the id.
    virtual ParameterPtr getParameter(std::uint16_t id) const;
    virtual ParameterPtr getParameterCopy(std::uint16_t id) const;

    // Each takes the TEMP value of source with fall-through (which must be there, assertion)
    // for the parameter of this set with source's id; nothing when the set lacks the id.
    // Sets USER to a clone of it.
    void applyUserValue(const ParameterConstPtr& source);
    void applyUserValues(const CRwParamSet& set);
    // Sets TEMP to a clone of it; answers the changed parameter (empty when the set lacks the id).
    ParameterConstPtr applyTempValue(const ParameterConstPtr& source);
    void applyTempValues(const IParameterSet& set);
    // Also adds every parameter of this set that took a value to changedOut.
    void applyTempValues(const IParameterSet& set, CReadParamSet& changedOut);
    // TEMP becomes TEMP + source's TEMP (with fall-through, both must be there, assertion), in
    // the target's type, when both are numbers; other types stay. Answers the target (empty
    // when the set lacks the id).
    ParameterConstPtr incrementTempValue(const ParameterConstPtr& source);

    // CParameter::clearLayer on every parameter; with changedOut, those that lost a value are
    // added to it; with flagMask, only parameters whose dictionary flags share a bit with it.
    void clearLayer(std::int32_t layer);
    void clearLayer(std::int32_t layer, CReadParamSet& changedOut);
    void clearLayer(std::int32_t layer, CReadParamSet& changedOut, std::uint32_t flagMask);
    // USER becomes a clone of TEMP (with fall-through) for every parameter that holds a TEMP
    // value; TEMP stays. Each such parameter is added to changedOut.
    void makeTempPermanent(CReadParamSet& changedOut);
    // Removes the parameter of that id from the set and answers it (empty when absent).
    ParameterPtr takeParameter(std::uint16_t id);
};

} // namespace PARI
