#pragma once
// A graphic screen device. No point of this kind exists on this platform (legacy getter only).
#include "io/IOPI/points/IIOPoint.h"

namespace IOPI {

class IGraphicScreen : public IIOPoint {
public:
    // The point as a graphic screen; null when it is of another kind.
    static IGraphicScreen* fromIOPoint(IIOPoint* point) { return dynamic_cast<IGraphicScreen*>(point); }

    virtual void* getFrameBuffer() = 0;
    virtual bool refresh() = 0;
    virtual bool setBrightness(int) { return false; }
};

} // namespace IOPI
