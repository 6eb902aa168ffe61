#pragma once
// The manager of the UI manager (the UI application). It goes through the life cycle and has no
// work of its own yet. Thread: the UI thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "ui/UICI/IUICMGR.h"

namespace UICTalix0 {

class CUICTalix0MGR : public SYMI::CBasicSubSystemMGR<UICI::IUICMGR> {
public:
    CUICTalix0MGR();
};

} // namespace UICTalix0
