#pragma once
// The foot's chassis number: "C", answered with 'C' and 8 characters.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CTextRequest.h"

namespace ASL {

class CGetChassisNumber : public CTextRequest {
public:
    CGetChassisNumber(CZRLReader* reader, CZRLWriter* writer)
        : CTextRequest(reader, writer, "CGetChassisNumber", 8, 100)
    {
    }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

protected:
    bool accepts(char letter) const override { return letter == 'C'; }
    void store(char letter, const char* text) override;
};

} // namespace ASL
