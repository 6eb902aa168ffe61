#pragma once
// The management sub-protocol (id 0) of one package: a ping of the peer (CMP type 0, any code) is
// answered with the machine's identification (type 1, the seven letters of kIdentification and a
// zero byte); an identification of the peer needs nothing (its start byte was a sign of life
// already); other types are traced. Thread: the manager's; one object per package.
#include "host_link/QDL/CQDLHandler.h"

#include <cstdint>

namespace QDL {

class CQDL_CMP : public CQDLHandler {
public:
    // The maker's name: seven ASCII capital letters, the same in every identification.
    static constexpr const char* kIdentification = "TOLVANE";
    // The first payload byte of a rejection notice: type 2, code 2.
    static constexpr std::uint8_t kRejection = 0x12;

    void handle(const MMU::CRcPtr<QDLI::CQDLPackage>& package) override;
};

} // namespace QDL
