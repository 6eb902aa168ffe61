/*
 * Routes scope and value reports through one of two hooks, one for control links and one for state
 * outputs, and calls the base handler only when the hook answers true. The hook receives just the
 * id, so it cannot tell entering from leaving scope or from a change.
 */
#include "sewing_controller/SWC/operations/out/COutOpWithStep.h"

namespace SWC {

// Answering true by default lets a class override only the other hook and still publish this side.
bool COutOpWithStep::beforeControlLinkReport(std::int32_t)
{
    return true;
}

bool COutOpWithStep::beforeStateOutputReport(std::int32_t)
{
    return true;
}

void COutOpWithStep::onCLChangeScope(std::int32_t aId)
{
    if (beforeControlLinkReport(aId)) {
        COutOperation::onCLChangeScope(aId);
    }
}

void COutOpWithStep::onCLChangeValue(std::int32_t aId)
{
    if (beforeControlLinkReport(aId)) {
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpWithStep::onCLEnterScope(std::int32_t aId)
{
    if (beforeControlLinkReport(aId)) {
        COutOperation::onCLEnterScope(aId);
    }
}

void COutOpWithStep::onCLExitScope(std::int32_t aId)
{
    // A false answer here also keeps the virtual function from being switched off and the
    // value-less parameter from being published.
    if (beforeControlLinkReport(aId)) {
        COutOperation::onCLExitScope(aId);
    }
}

void COutOpWithStep::onSOChangeScope(std::int32_t aId)
{
    if (beforeStateOutputReport(aId)) {
        COutOperation::onSOChangeScope(aId);
    }
}

void COutOpWithStep::onSOChangeValue(std::int32_t aId)
{
    if (beforeStateOutputReport(aId)) {
        COutOperation::onSOChangeValue(aId);
    }
}

void COutOpWithStep::onSOEnterScope(std::int32_t aId)
{
    if (beforeStateOutputReport(aId)) {
        COutOperation::onSOEnterScope(aId);
    }
}

void COutOpWithStep::onSOExitScope(std::int32_t aId)
{
    if (beforeStateOutputReport(aId)) {
        COutOperation::onSOExitScope(aId);
    }
}

} // namespace SWC
