#pragma once
// The base of the handlers of one package each: the interpreter makes the handler of the package's
// sub-protocol, calls handle once and deletes it. What must outlive the package (a pending write,
// a running script) is an object of its own. Thread: the manager's.
#include "framework/MMU/CRcPtr.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "host_link/QDLI/CQDLPackage.h"

namespace QDL {

class CQDLHandler : public QDLI::CMsgQDLPackage::CMsgQDLPackageSender {
public:
    ~CQDLHandler() override = default;
    virtual void handle(const MMU::CRcPtr<QDLI::CQDLPackage>& package) = 0;

protected:
    // Sends a package of the machine (source 0) to the destination.
    void sendPackage(std::int32_t protocolId, std::int32_t destination, const std::string& payload)
    {
        send(MMU::CRcPtr<QDLI::CQDLPackage>(
            new QDLI::CQDLPackage(QDLI::CQDLPackage::makeBytes(protocolId, destination, payload))));
    }
};

} // namespace QDL
