#pragma once
// An out-operation of the sewing controller: it answers the processor's reports on one group of
// parameter ids (control links and state outputs entering or leaving scope, changing value, range
// or scope) by fetching the processor's parameter and publishing it. This class is both the base
// of the specialised out-operations and the default one, which the registry uses for every id
// without an out-operation of its own.
// Thread: the sewing controller's. Owned by the operation registry.
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/operations/CSwcInOutOperation.h"

#include <cstdint>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class COutOperation : public CSwcInOutOperation {
public:
    // A null controller is a programming error (assertion).
    explicit COutOperation(ISewingController* aController);
    ~COutOperation() override;

    // A hook for a fetched parameter; empty here.
    virtual void adjustParameter(const PARI::ParameterConstPtr& aParameter);
    virtual void onCLChangeRange(std::int32_t aId);
    virtual void onCLChangeScope(std::int32_t aId);
    virtual void onCLChangeValue(std::int32_t aId);
    // Publishes the control link, then tells the controller it entered scope; nothing without one.
    virtual void onCLEnterScope(std::int32_t aId);
    // Tells the controller the link left scope, then publishes the id without a value.
    virtual void onCLExitScope(std::int32_t aId);
    virtual void onSOChangeRange(std::int32_t aId);
    virtual void onSOChangeScope(std::int32_t aId);
    virtual void onSOChangeValue(std::int32_t aId);
    virtual void onSOEnterScope(std::int32_t aId);
    virtual void onSOExitScope(std::int32_t aId);
    // Called when an exit-scope handler has made the value-less parameter current; empty here.
    virtual void onExitScope();

    const PARI::ParameterConstPtr& getParameter() const { return myParameter; }

protected:
    // The current element's control link (state output) of the id becomes the current parameter;
    // false, with an Info trace, when the processor has none. A link of another id is an assertion.
    bool fetchControlLinkParameter(std::int32_t aId);
    bool fetchStateOutputParameter(std::int32_t aId);
    // Hands the current parameter to the controller's publication; a Warning when there is none.
    void publishCurrentParameter(std::int32_t aId);
    void setParameter(const PARI::ParameterConstPtr& aParameter) { myParameter = aParameter; }
    // Writes the parameter into its control link (no address, TEMP layer); an empty parameter does
    // nothing, a refusal is traced at Info level.
    void setControlLinkValue(const PARI::ParameterConstPtr& aParameter);
    // The parameter of the id without any value: the current pattern does not use it.
    static PARI::ParameterConstPtr withoutValue(std::int32_t aId);

    // The base behaviour of the change handlers: fetch, and publish what was fetched.
    void publishControlLink(std::int32_t aId);
    void publishStateOutput(std::int32_t aId);
    static USPI::IUniversalSewingProcessor& processor();

    // The members' own reads of the current element's control link or state output, without
    // changing the current parameter; empty without a processor or without such a parameter.
    static PARI::ParameterConstPtr readControlLink(std::int32_t aId);
    static PARI::ParameterConstPtr readStateOutput(std::int32_t aId);
    // Hands the id's value-less parameter straight to the publication; the current parameter
    // stays.
    void publishIdWithoutValue(std::int32_t aId);
    // Hands the parameter to the publication; an empty one is ignored.
    void publishParameter(const PARI::ParameterConstPtr& aParameter);

private:
    // The value-less parameter becomes current, onExitScope runs, and it is published.
    void publishWithoutValue(std::int32_t aId);

    PARI::ParameterConstPtr myParameter;
};

} // namespace SWC
