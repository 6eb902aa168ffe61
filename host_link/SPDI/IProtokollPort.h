#pragma once
// One numbered port of the PC link: its user writes messages through writers of the port and
// takes the messages received on it from the port's queue. Opened and closed through
// ISerialProtokollMGR. Thread: any; the queue is under the port's lock.
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>
#include <memory>

namespace SPDI {

class IProtokollCB;

class IProtokollPort {
public:
    virtual ~IProtokollPort() = default;

    // The port's type, its number on the link.
    std::uint8_t getType() const { return m_type; }
    // The user's callback (borrowed).
    IProtokollCB* getCallback() const { return m_callback; }

    // A new writer for one message of the port: the values go in their binary form into a
    // buffer; flush sends a non-empty buffer as one message and starts a new one; the last
    // release of the handle flushes.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> createWriter() = 0;
    // Takes the oldest received message out of the queue, as a reader at its first value; null
    // when the queue is empty.
    virtual std::unique_ptr<BTI::ITypedReader> getNextMessage() = 0;

protected:
    // A null callback is a fatal error.
    IProtokollPort(std::uint8_t type, IProtokollCB* callback) : m_type(type), m_callback(callback)
    {
        TCSI_ASSERT(callback != nullptr);
    }
    IProtokollPort(const IProtokollPort&) = default;
    IProtokollPort& operator=(const IProtokollPort&) = default;

private:
    std::uint8_t m_type;
    IProtokollCB* m_callback;
};

} // namespace SPDI
