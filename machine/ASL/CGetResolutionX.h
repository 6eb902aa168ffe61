#pragma once
// The resolution of the foot's movement sensor in X: "K", answered with 'K' and a 32-bit float
// in millimetres per count.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CResolutionRequest.h"

namespace ASL {

class CGetResolutionX : public CResolutionRequest {
public:
    CGetResolutionX(CZRLReader* reader, CZRLWriter* writer)
        : CResolutionRequest(reader, writer, 'K', "CGetResolutionX", "ZRL-ResolutionX =")
    {
    }

protected:
    void store(CZrlVersions& versions, float value) override;
};

} // namespace ASL
