#pragma once
// The picture slot of a visual aspect: which provider's picture, placed how inside the widget,
// drawn in which mode.
// Thread: UI thread. Counted, from the small-object pool; holds one reference on its provider.
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class IUIFBitmapProvider;

class CUIFBitmapDescriptor : public IUIFReferenceCounted {
public:
    enum DrawMode : int {
        kPlain = 0,
        kEffect1 = 1,
        kDimmed = 2, // the screen's bitmap effect 3; what a derived disabled aspect uses
        kTiled = 3,  // from the area's top-left corner over the widget's clip rectangle
    };

    // Centred on both axes without consuming space; plain; no provider.
    CUIFBitmapDescriptor();
    ~CUIFBitmapDescriptor() override;

    CUIFBitmapDescriptor(const CUIFBitmapDescriptor&) = delete;
    CUIFBitmapDescriptor& operator=(const CUIFBitmapDescriptor&) = delete;

    // Replaces the provider, copies the placement and draws plainly again.
    void set(IUIFBitmapProvider* provider, const CUIFPlacement& placement);
    // provider may be null.
    void setProvider(IUIFBitmapProvider* provider);
    IUIFBitmapProvider* getProvider() const { return m_provider; }
    CUIFPlacement& getPlacement() { return m_placement; }
    const CUIFPlacement& getPlacement() const { return m_placement; }
    void setDrawMode(int mode) { m_drawMode = mode; }
    int getDrawMode() const { return m_drawMode; }
    // Lets the provider drop its decoded picture.
    void freeResources();

private:
    CUIFPlacement m_placement;
    int m_drawMode = kPlain;
    IUIFBitmapProvider* m_provider = nullptr;
};

} // namespace UIF
