#include "ui/UICEby/CUICEbyCombinedDesign.h"

namespace UICEby {

void CUICEbyCombinedDesign::selectDesign(std::int32_t /*index*/) {}
void CUICEbyCombinedDesign::setCurrentStitch(std::int32_t /*stitch*/) {}
void CUICEbyCombinedDesign::selectStopLayer(std::int32_t /*index*/) {}
void CUICEbyCombinedDesign::setHoopPosMode(bool /*on*/) {}
void CUICEbyCombinedDesign::setStopLayerMode(bool /*on*/) {}
void CUICEbyCombinedDesign::setArtisticView(bool /*on*/) {}
void CUICEbyCombinedDesign::getHoopTargetPosition(std::int32_t& x, std::int32_t& y)
{
    x = y = 0;
}
void CUICEbyCombinedDesign::selectStitchNearPoint(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*tolerance*/) {}
std::int32_t CUICEbyCombinedDesign::findStitchInHoop(std::int32_t /*start*/, bool /*forward*/)
{
    return -1;
}
std::int32_t CUICEbyCombinedDesign::countNeedleStitches(std::int32_t /*from*/, std::int32_t /*to*/)
{
    return 0;
}
void CUICEbyCombinedDesign::getStitchPosition(std::int32_t /*stitch*/, std::int32_t& x, std::int32_t& y)
{
    x = y = 0;
}
std::int32_t CUICEbyCombinedDesign::getStopLayerIndexOfStitch(std::int32_t /*stitch*/)
{
    return 0;
}
std::int32_t CUICEbyCombinedDesign::getDesignIndexOfStopLayer(std::int32_t /*stopLayer*/)
{
    return 0;
}
std::int32_t CUICEbyCombinedDesign::getFirstStopLayerIndexOfDesign(std::int32_t /*design*/)
{
    return 0;
}
std::int32_t CUICEbyCombinedDesign::getFirstStitchOfStopLayer(std::int32_t /*stopLayer*/)
{
    return 0;
}
bool CUICEbyCombinedDesign::sendStitchData(std::int32_t /*start*/)
{
    return false;
}
void CUICEbyCombinedDesign::setBorderRefStartPoint(std::int32_t /*x*/, std::int32_t /*y*/, bool /*asOffset*/) {}
void CUICEbyCombinedDesign::setBorderRefEndPoint(std::int32_t /*x*/, std::int32_t /*y*/, bool /*asOffset*/) {}
void CUICEbyCombinedDesign::getBorderRefStartPoint(std::int32_t& x, std::int32_t& y)
{
    x = y = 0;
}
void CUICEbyCombinedDesign::getBorderRefEndPoint(std::int32_t& x, std::int32_t& y)
{
    x = y = 0;
}
void CUICEbyCombinedDesign::computeBorderRefPoints() {}
void CUICEbyCombinedDesign::followStopLayerWithDesign(std::int32_t /*stopLayer*/) {}
void CUICEbyCombinedDesign::notifyStopLayerSelected(std::int32_t /*previous*/, std::int32_t /*current*/) {}

} // namespace UICEby
