#pragma once
// The text slot of a visual aspect: which provider's text, placed how inside the widget, in
// which colour and font. A slot whose colour has no value is never drawn.
// Thread: UI thread. Counted, from the small-object pool; holds one reference on its provider.
// The font is the kit's and is not owned.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/IUIFReferenceCounted.h"

struct GkFont;

namespace UIF {

class IUIFTextProvider;

class CUIFTextDescriptor : public IUIFReferenceCounted {
public:
    // The default placement (consuming space), no colour, the default text font (index 3), no
    // provider.
    CUIFTextDescriptor();
    ~CUIFTextDescriptor() override;

    CUIFTextDescriptor(const CUIFTextDescriptor&) = delete;
    CUIFTextDescriptor& operator=(const CUIFTextDescriptor&) = delete;

    // Replaces the provider (null lets the widget's model supply the text) and copies the rest.
    void set(IUIFTextProvider* provider, const CUIFPlacement& placement, const CUIFColor& color, const GkFont* font);
    void setProvider(IUIFTextProvider* provider);
    IUIFTextProvider* getProvider() const { return m_provider; }
    CUIFPlacement& getPlacement() { return m_placement; }
    const CUIFPlacement& getPlacement() const { return m_placement; }
    CUIFColor& getColor() { return m_color; }
    const CUIFColor& getColor() const { return m_color; }
    const GkFont* getFont() const { return m_font; }

private:
    CUIFPlacement m_placement;
    CUIFColor m_color;
    const GkFont* m_font;
    IUIFTextProvider* m_provider = nullptr;
};

} // namespace UIF
