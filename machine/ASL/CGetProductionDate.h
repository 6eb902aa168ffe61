#pragma once
// The foot's production date: "D", answered with 'D' and 8 characters.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CTextRequest.h"

namespace ASL {

class CGetProductionDate : public CTextRequest {
public:
    CGetProductionDate(CZRLReader* reader, CZRLWriter* writer)
        : CTextRequest(reader, writer, "CGetProductionDate", 8, 100)
    {
    }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

protected:
    bool accepts(char letter) const override { return letter == 'D'; }
    void store(char letter, const char* text) override;
};

} // namespace ASL
