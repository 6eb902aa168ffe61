/*
 * Covers what sets a machine control link apart from the plain control link: it hands its
 * parameter to the base class, takes no part in streaming in either direction, and copies itself
 * by building a new link around the same parameter.
 */
#include "stitch_processor/USP/operands/CMachineControlLink.h"

#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

CMachineControlLink::CMachineControlLink(const PARI::ParameterPtr& parameter) : CControlLink(parameter) {}

SERI::IInputStreamer& CMachineControlLink::readFrom(SERI::IInputStreamer& streamer)
{
    refuseRead(streamer, getName());
    return streamer;
}

void CMachineControlLink::serialize(SERI::ISerContext&)
{
    USP_TRACE_AND_STOP("CMachineControlLink::describe()   warum speichern - latebullshitevening...");
}

const std::string& CMachineControlLink::getDescription()
{
    m_description = "returns the current value of a machine default parameter";
    return m_description;
}

OperandPtr CMachineControlLink::makeDeepCopy() const
{
    return OperandPtr(new CMachineControlLink(getParameter()));
}

} // namespace USP
