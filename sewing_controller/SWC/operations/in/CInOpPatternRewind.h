#pragma once
// Rewinds the current pattern. No key and no parameter reaches it, so it has no behaviour beyond
// the generic in-operation's; the registry creates it all the same.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPatternRewind : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
