#pragma once
// The root of the presser-foot pressure-control strategies: every strategy is counted (held
// through MMU::CRcPtr over its family's interface, deleted with its last handle) and goes through
// the life cycle create, readConfiguration, initialise before it calculates.
// Thread: the presser-foot pressure manager's, after the start-up has registered the strategies.
#include "framework/MMU/CRefCounted.h"
#include "framework/SYMI/CConfirmationToken.h"

namespace PCSI {

class IPCS : public MMU::CRefCounted {
public:
    IPCS(const IPCS&) = delete;
    IPCS& operator=(const IPCS&) = delete;

    // token: the confirmation token of the running life-cycle step; a strategy holds it only
    // during the call and reports nothing on it.
    virtual void create(const SYMI::CConfirmationTokenPtr& token) = 0;
    // Loads the strategy from the object store by its type name; false when the load fails.
    virtual bool readConfiguration() = 0;
    // Needs a configured and created strategy (a programming error otherwise).
    virtual void initialise() = 0;

protected:
    IPCS() = default;
    ~IPCS() override = default;
};

} // namespace PCSI
