#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionY.h"

namespace SWC {

CSwcAxisNeedlePositionY::CSwcAxisNeedlePositionY(const char* name) : CSwcLogicalAxis(name)
{
    myNotAvailableText = " !!! no NeedlePositionY available !!!";
}

void CSwcAxisNeedlePositionY::doMove(float)
{
    noteNotAvailable();
}

} // namespace SWC
