#pragma once
// The look of a widget in one visual state: a fill and a frame colour, a drawing-style number,
// and up to two picture and two text slots, each placing its content inside the widget. The
// first picture and text slots are the aspect's own; the second ones show what the widget's
// model supplies. Slots are made when first asked for.
// Thread: UI thread. Counted, from the small-object pool; holds one reference on each slot.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class CUIFBitmapDescriptor;
class CUIFTextDescriptor;

class CUIFVisualAspect : public IUIFReferenceCounted {
public:
    // The visual states of the widgets.
    enum State : int {
        kNormal = 0,
        kDisabled = 1,
        kSelected = 2,
        kSelectedDisabled = 3,
        kActive = 4,
        kActiveDisabled = 5,
    };

    // Both colours without value, style 0, no slots.
    explicit CUIFVisualAspect(int state);
    // An empty aspect that then copies the other (copyFrom).
    CUIFVisualAspect(const CUIFVisualAspect& other);
    ~CUIFVisualAspect() override;

    CUIFVisualAspect& operator=(const CUIFVisualAspect&) = delete;

    // Copies state, style and colours; each slot the other has is set from it (this aspect's
    // own slot objects are kept and reused), each slot it lacks is released here. Copying an
    // aspect onto itself is a programming error.
    void copyFrom(const CUIFVisualAspect& other);

    // Changed in place by the screens.
    CUIFColor& fillColor() { return m_fillColor; }
    CUIFColor& frameColor() { return m_frameColor; }
    int& frameStyle() { return m_frameStyle; }
    const CUIFColor& fillColor() const { return m_fillColor; }
    const CUIFColor& frameColor() const { return m_frameColor; }
    int frameStyle() const { return m_frameStyle; }
    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }

    // The slot, made on first use.
    CUIFBitmapDescriptor* bitmap();
    CUIFBitmapDescriptor* bitmap2();
    CUIFTextDescriptor* text();
    CUIFTextDescriptor* text2();
    // The slot as it stands: null until made.
    CUIFBitmapDescriptor* existingBitmap() const { return m_bitmap; }
    CUIFBitmapDescriptor* existingBitmap2() const { return m_bitmap2; }
    CUIFTextDescriptor* existingText() const { return m_text; }
    CUIFTextDescriptor* existingText2() const { return m_text2; }
    // Replace a slot; null empties it.
    void setBitmap(CUIFBitmapDescriptor* descriptor);
    void setBitmap2(CUIFBitmapDescriptor* descriptor);
    void setText(CUIFTextDescriptor* descriptor);
    void setText2(CUIFTextDescriptor* descriptor);

    // Lets both picture slots' providers drop their decoded pictures.
    void freeResources();
    // Nothing would be drawn: no colour with a value, no picture provider, no text slot with
    // both a coloured value and a provider.
    bool isEmpty() const;
    bool isTransparent() const { return !m_fillColor.isSet(); }
    // Marks the aspect as held by several widgets: a widget that changes it copies it first.
    // A copy starts unshared.
    void markShared() { m_shared = true; }
    bool isShared() const { return m_shared; }

private:
    CUIFColor m_fillColor;
    CUIFColor m_frameColor;
    int m_frameStyle = 0;
    int m_state;
    bool m_shared = false;
    CUIFBitmapDescriptor* m_bitmap = nullptr;
    CUIFBitmapDescriptor* m_bitmap2 = nullptr;
    CUIFTextDescriptor* m_text = nullptr;
    CUIFTextDescriptor* m_text2 = nullptr;
};

} // namespace UIF
