#pragma once
// The base of the out-operations that do a step of their own before the base behaviour of each
// scope and value report (entering and leaving scope, a changed scope or value) of their control
// link or of their state output. A step that answers false leaves the report there; a range
// change takes the base behaviour alone.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpWithStep : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) final;
    void onCLChangeValue(std::int32_t aId) final;
    void onCLEnterScope(std::int32_t aId) final;
    void onCLExitScope(std::int32_t aId) final;
    void onSOChangeScope(std::int32_t aId) final;
    void onSOChangeValue(std::int32_t aId) final;
    void onSOEnterScope(std::int32_t aId) final;
    void onSOExitScope(std::int32_t aId) final;

protected:
    // The steps before a control-link and before a state-output report; true goes on with the
    // base behaviour, which is all these do here.
    virtual bool beforeControlLinkReport(std::int32_t aId);
    virtual bool beforeStateOutputReport(std::int32_t aId);
};

} // namespace SWC
