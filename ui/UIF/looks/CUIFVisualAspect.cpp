#include "ui/UIF/looks/CUIFVisualAspect.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UIF {

namespace {

// Takes a reference on the new descriptor and drops the one on the old.
template <class Descriptor>
void aspectReplace(Descriptor*& slot, Descriptor* descriptor)
{
    if (descriptor == slot) {
        return;
    }
    if (descriptor != nullptr) {
        descriptor->addRef();
    }
    Descriptor* old = slot;
    slot = descriptor;
    if (old != nullptr) {
        old->release();
    }
}

template <class Descriptor>
Descriptor* aspectMade(Descriptor*& slot)
{
    if (slot == nullptr) {
        slot = new Descriptor;
        slot->addRef();
    }
    return slot;
}

void aspectCopySlot(CUIFBitmapDescriptor*& slot, const CUIFBitmapDescriptor* other)
{
    if (other == nullptr) {
        aspectReplace<CUIFBitmapDescriptor>(slot, nullptr);
        return;
    }
    aspectMade(slot)->set(other->getProvider(), other->getPlacement());
}

void aspectCopySlot(CUIFTextDescriptor*& slot, const CUIFTextDescriptor* other)
{
    if (other == nullptr) {
        aspectReplace<CUIFTextDescriptor>(slot, nullptr);
        return;
    }
    aspectMade(slot)->set(other->getProvider(), other->getPlacement(), other->getColor(), other->getFont());
}

bool aspectTextShows(const CUIFTextDescriptor* slot)
{
    return slot != nullptr && slot->getColor().isSet() && slot->getProvider() != nullptr;
}

} // namespace

CUIFVisualAspect::CUIFVisualAspect(int state) : m_state(state) {}

CUIFVisualAspect::CUIFVisualAspect(const CUIFVisualAspect& other) : IUIFReferenceCounted(), m_state(kNormal)
{
    copyFrom(other);
}

CUIFVisualAspect::~CUIFVisualAspect()
{
    setBitmap(nullptr);
    setBitmap2(nullptr);
    setText(nullptr);
    setText2(nullptr);
}

void CUIFVisualAspect::copyFrom(const CUIFVisualAspect& other)
{
    TCSI_ASSERT_AT(&other != this, 257);
    m_state = other.m_state;
    m_frameStyle = other.m_frameStyle;
    m_fillColor = other.m_fillColor;
    m_frameColor = other.m_frameColor;
    aspectCopySlot(m_bitmap, other.m_bitmap);
    aspectCopySlot(m_bitmap2, other.m_bitmap2);
    aspectCopySlot(m_text, other.m_text);
    aspectCopySlot(m_text2, other.m_text2);
}

CUIFBitmapDescriptor* CUIFVisualAspect::bitmap()
{
    return aspectMade(m_bitmap);
}

CUIFBitmapDescriptor* CUIFVisualAspect::bitmap2()
{
    return aspectMade(m_bitmap2);
}

CUIFTextDescriptor* CUIFVisualAspect::text()
{
    return aspectMade(m_text);
}

CUIFTextDescriptor* CUIFVisualAspect::text2()
{
    return aspectMade(m_text2);
}

void CUIFVisualAspect::setBitmap(CUIFBitmapDescriptor* descriptor)
{
    aspectReplace(m_bitmap, descriptor);
}

void CUIFVisualAspect::setBitmap2(CUIFBitmapDescriptor* descriptor)
{
    aspectReplace(m_bitmap2, descriptor);
}

void CUIFVisualAspect::setText(CUIFTextDescriptor* descriptor)
{
    aspectReplace(m_text, descriptor);
}

void CUIFVisualAspect::setText2(CUIFTextDescriptor* descriptor)
{
    aspectReplace(m_text2, descriptor);
}

void CUIFVisualAspect::freeResources()
{
    if (m_bitmap != nullptr) {
        m_bitmap->freeResources();
    }
    if (m_bitmap2 != nullptr) {
        m_bitmap2->freeResources();
    }
}

bool CUIFVisualAspect::isEmpty() const
{
    const bool pictures = (m_bitmap != nullptr && m_bitmap->getProvider() != nullptr) ||
                          (m_bitmap2 != nullptr && m_bitmap2->getProvider() != nullptr);
    return !(m_fillColor.isSet() || m_frameColor.isSet() || pictures || aspectTextShows(m_text) ||
             aspectTextShows(m_text2));
}

} // namespace UIF
