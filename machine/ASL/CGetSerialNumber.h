#pragma once
// The foot's serial number: "N", answered with 'N' and 10 characters within 2 s.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CTextRequest.h"

namespace ASL {

class CGetSerialNumber : public CTextRequest {
public:
    CGetSerialNumber(CZRLReader* reader, CZRLWriter* writer)
        : CTextRequest(reader, writer, "CGetSerialNumber", 10, 2000)
    {
    }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

protected:
    bool accepts(char letter) const override { return letter == 'N'; }
    void store(char letter, const char* text) override;
};

} // namespace ASL
