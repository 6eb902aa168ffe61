#pragma once
// The resolution of the foot's movement sensor in Y: "Y", answered with 'Y' and a 32-bit float
// in millimetres per count.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CResolutionRequest.h"

namespace ASL {

class CGetResolutionY : public CResolutionRequest {
public:
    CGetResolutionY(CZRLReader* reader, CZRLWriter* writer)
        : CResolutionRequest(reader, writer, 'Y', "CGetResolutionY", "ZRL-ResolutionY =")
    {
    }

protected:
    void store(CZrlVersions& versions, float value) override;
};

} // namespace ASL
