#include "ui/UIF/looks/CUIFBitmapDescriptor.h"

#include "ui/UIF/looks/IUIFBitmapProvider.h"

namespace UIF {

CUIFBitmapDescriptor::CUIFBitmapDescriptor()
{
    m_placement.setConsumesSpace(false);
}

CUIFBitmapDescriptor::~CUIFBitmapDescriptor()
{
    setProvider(nullptr);
}

void CUIFBitmapDescriptor::set(IUIFBitmapProvider* provider, const CUIFPlacement& placement)
{
    setProvider(provider);
    m_drawMode = kPlain;
    m_placement = placement;
}

void CUIFBitmapDescriptor::setProvider(IUIFBitmapProvider* provider)
{
    if (provider == m_provider) {
        return;
    }
    // The new one is counted first: the old may be the only holder of something the new needs.
    if (provider != nullptr) {
        provider->addRef();
    }
    IUIFBitmapProvider* old = m_provider;
    m_provider = provider;
    if (old != nullptr) {
        old->release();
    }
}

void CUIFBitmapDescriptor::freeResources()
{
    if (m_provider != nullptr) {
        m_provider->unload();
    }
}

} // namespace UIF
