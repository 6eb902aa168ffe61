#pragma once
// The UI platform adapter (the desktop window of the machine screen) as the other components see
// it. The start-up publishes the manager once through SYMI::CManagerSingleton<IUUIMGR> (a null or a
// second one is a fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace UUII {

class IUUIMGR : public SYMI::ISubSystemMGR {};

} // namespace UUII
