#pragma once
// The thread-tension offset's observer. It is never bound, so it has no behaviour beyond the
// generic in-operation's; the registry creates and owns it all the same.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpThreadTensionOffsetChanged : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
