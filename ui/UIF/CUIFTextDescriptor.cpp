#include "ui/UIF/CUIFTextDescriptor.h"

#include "ui/UIF/IUIFTextProvider.h"

#include "gui_kit/screen/GkFont.h"

namespace UIF {

namespace {

// FIXME: the font of index 3 from the process-wide font provider, once the font lookup exists;
// until then what that lookup answers without an installed provider, the kit's 16-pixel font.
const GkFont* textDescriptorDefaultFont()
{
    return GkBuiltInFont16();
}

} // namespace

CUIFTextDescriptor::CUIFTextDescriptor() : m_font(textDescriptorDefaultFont()) {}

CUIFTextDescriptor::~CUIFTextDescriptor()
{
    setProvider(nullptr);
}

void CUIFTextDescriptor::set(IUIFTextProvider* provider, const CUIFPlacement& placement, const CUIFColor& color,
                             const GkFont* font)
{
    setProvider(provider);
    m_placement = placement;
    m_color = color;
    m_font = font;
}

void CUIFTextDescriptor::setProvider(IUIFTextProvider* provider)
{
    if (provider == m_provider) {
        return;
    }
    if (provider != nullptr) {
        provider->addRef();
    }
    IUIFTextProvider* old = m_provider;
    m_provider = provider;
    if (old != nullptr) {
        old->release();
    }
}

} // namespace UIF
