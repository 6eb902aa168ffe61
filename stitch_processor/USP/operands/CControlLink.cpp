#include "stitch_processor/USP/operands/CControlLink.h"

#include "serialisation/SERI/IInputStreamer.h"
#include "stitch_processor/USP/operands/IControlLinkObserver.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>

namespace USP {

CControlLink::CControlLink(const PARI::ParameterPtr& parameter) : m_parameter(parameter) {}

SERI::IInputStreamer& CControlLink::readFrom(SERI::IInputStreamer& streamer)
{
    refuseRead(streamer, getName());
    return streamer;
}

void CControlLink::serialize(SERI::ISerContext&)
{
    USP_TRACE_AND_STOP("CControlLink::describe()  base class does nothing");
}

void CControlLink::addControlLinkObserver(IControlLinkObserver* observer)
{
    if (observer == nullptr) {
        return;
    }
    removeControlLinkObserver(observer);
    m_observers.push_back(observer);
}

bool CControlLink::canAcceptOperandType(std::int32_t) const
{
    return false;
}

bool CControlLink::getValue(double* destination)
{
    if (destination == nullptr) {
        return false;
    }
    *destination = 0.0;
    if (!PARI::CParameter::hasValue(m_parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    *destination = m_parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
    return true;
}

OperandPtr CControlLink::makeDeepCopy() const
{
    return OperandPtr(new CControlLink(m_parameter));
}

void CControlLink::notify()
{
    if (m_parameter.isNull()) {
        return;
    }
    const std::uint16_t id = m_parameter->getId();
    // A copy: an observer may add or remove observers from inside its call (see NOTE 2).
    const std::vector<IControlLinkObserver*> observers = m_observers;
    for (IControlLinkObserver* observer : observers) {
        observer->onControlLinkChanged(id);
    }
}

void CControlLink::removeControlLinkObserver(IControlLinkObserver* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end()) {
        m_observers.erase(found);
    }
}

void CControlLink::refuseRead(SERI::IInputStreamer& streamer, const char* typeName)
{
    g_trace.line(TCSI::kTraceError, "A stored ", typeName, " is refused: control links are made at run time only");
    streamer.fail(SERI::kStreamFormatError, typeName);
}

} // namespace USP

// NOTE 1: The system never writes a control link (writing one stops the program), so a stream
// that holds one comes from outside and must not stop the machine: the read is refused with an
// Error trace and a failed streamer status, and whoever reads the tree drops what it read.
//
// NOTE 2: notify walks a copy of the observer list. An observer that registers or unregisters
// itself or another one while it is called changes the list for the next notify, not the one
// running; an observer removed during a notify may still be called in that same notify, so an
// observer that removes itself must stay alive until notify returns.
