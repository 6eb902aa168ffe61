#include "stitch_processor/USP/elements/CElementVector.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CStrictComplexCollection.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>

namespace USP {

IElementFactory* CElementVector::s_elementFactory = nullptr;

CElementVector::CElementVector(const CElementVector& other) : SERI::IComplexType(other)
{
    assign(other);
}

CElementVector::~CElementVector()
{
    clear();
}

SERI::IInputStreamer& CElementVector::readFrom(SERI::IInputStreamer& streamer)
{
    clear();
    SERI::IComplexType::readFrom(streamer);
    for (AElement* element : m_elements) {
        element->addRef();
    }
    return streamer;
}

void CElementVector::serialize(SERI::ISerContext& context)
{
    TCSI_ASSERT(s_elementFactory != nullptr);
    CStrictComplexCollection<Elements> children("Child", &m_elements, s_elementFactory);
    context.addCollection(children);
}

void CElementVector::setObjectId(std::uint16_t)
{
    USP_TRACE_AND_STOP("CElementVector::setObjectId()  die ObjectID wird anscheinend nicht benötigt, spart 2 bytes");
}

void CElementVector::assign(const CElementVector& other)
{
    TCSI_ASSERT(&other != this);
    clear();
    for (AElement* element : other.m_elements) {
        m_elements.push_back(element->addRef());
    }
}

void CElementVector::append(AElement* element)
{
    if (!acceptsLevel(element)) {
        return;
    }
    m_elements.push_back(element->addRef());
}

void CElementVector::append(const ElementPtr& element)
{
    append(element.get());
}

void CElementVector::insert(AElement* element, std::int32_t index)
{
    if (index < 0 || index > size() || !acceptsLevel(element)) {
        return;
    }
    m_elements.insert(m_elements.begin() + index, element->addRef());
}

void CElementVector::remove(const AElement* element)
{
    auto found = std::find(m_elements.begin(), m_elements.end(), element);
    if (found == m_elements.end()) {
        return;
    }
    AElement* removed = *found;
    m_elements.erase(found);
    AElement::release(removed);
}

void CElementVector::clear()
{
    // Emptied first: a release may destroy an element whose destructor reaches this list again.
    Elements released;
    released.swap(m_elements);
    for (AElement* element : released) {
        AElement::release(element);
    }
}

AElement* CElementVector::find(const AElement* element) const
{
    const std::int32_t index = indexOf(element);
    return index < 0 ? nullptr : m_elements[static_cast<std::size_t>(index)];
}

std::int32_t CElementVector::indexOf(const AElement* element) const
{
    if (element == nullptr) {
        return -1;
    }
    auto found = std::find(m_elements.begin(), m_elements.end(), element);
    return found == m_elements.end() ? -1 : static_cast<std::int32_t>(found - m_elements.begin());
}

AElement* CElementVector::at(std::int32_t index) const
{
    if (static_cast<std::uint32_t>(index) >= m_elements.size()) {
        return nullptr;
    }
    return m_elements[static_cast<std::size_t>(index)];
}

bool CElementVector::acceptsLevel(const AElement* element) const
{
    if (element == nullptr) {
        return false;
    }
    return m_elements.empty() || element->getType() == m_elements.front()->getType();
}

bool CElementVector::isHomogeneous() const
{
    if (m_elements.empty()) {
        return false;
    }
    const std::int32_t type = m_elements.front()->getType();
    return std::all_of(m_elements.begin(), m_elements.end(),
                       [type](const AElement* element) { return element->getType() == type; });
}

void CElementVector::reverse()
{
    std::reverse(m_elements.begin(), m_elements.end());
}

void CElementVector::toggle(const CElementVector& other)
{
    // A copy of other's entries: other may be this list.
    const Elements toggled = other.m_elements;
    for (AElement* element : toggled) {
        if (find(element) != nullptr) {
            remove(element);
        } else {
            append(element);
        }
    }
}

std::int32_t CElementVector::getFirstType() const
{
    return m_elements.empty() ? 0 : m_elements.front()->getType();
}

} // namespace USP

// NOTE 1: Each entry holds one reference of its element, also right after a read: the collection
// reads plain addresses, and a list whose entries held none would release elements it never
// counted. An element that declares its children's "Child" inline, through the list's serialize
// within its own, reads no list object: it takes the references afterwards (acquireChildren).
