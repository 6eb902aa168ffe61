#pragma once
// One package of the packet protocol travelling inside the machine, in both directions: the link
// sends what it received from the peer (destination 0) and sends on to the peer what the machine
// addresses to it (destination 1); the interpreter dispatches destination 0. The package is shared
// by all receivers and not serialised: a message built by the factory carries none.
// Built on the sending thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "host_link/QDLI/CQDLPackage.h"
#include "messaging/MSGI/MsgClass.h"

#include <utility>

namespace TCSI {
class CTraceObservable;
}

namespace QDLI {

class CMsgQDLPackage : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgQDLPackage, onMsgQDLPackage)

    CMsgQDLPackage() = default;
    explicit CMsgQDLPackage(MMU::CRcPtr<CQDLPackage> package) : m_package(std::move(package)) {}

    // A new reference to the package; empty when the message carries none.
    MMU::CRcPtr<CQDLPackage> getPackage() const { return m_package; }

    // At level Info, category Out: the sent record with every byte as two hexadecimal digits and a
    // space, then "invalid package" for a package that is not valid.
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    MMU::CRcPtr<CQDLPackage> m_package;
};

} // namespace QDLI
