#pragma once
// The ordered list in which an element keeps its children (and the segment its design actions,
// the editors their selections). Each entry holds one reference of its element, and the list
// admits elements of one level only: the first entry fixes it. Streamed as the collection
// "Child", whose elements the process-wide element factory creates. Thread: the processor's.
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <vector>

namespace USP {

class IElementFactory;

class CElementVector : public SERI::IComplexType {
public:
    using Elements = std::vector<AElement*>;

    CElementVector() = default;
    CElementVector(const CElementVector& other);
    CElementVector& operator=(const CElementVector&) = delete;
    // Releases every element.
    ~CElementVector() override;

    // Releases the own elements, then reads; every element read is taken with a reference (see
    // NOTE 1 in the .cpp).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "ElementVector"; }
    // Declares "Child"; without element factory a programming error (stops).
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return 0; }
    // The vector keeps no object id: a programming error (stops).
    void setObjectId(std::uint16_t objectId) override;

    // Takes other's elements in place of the own ones; other being this vector stops.
    void assign(const CElementVector& other);
    // Nothing for null or an element of another level than the entries'.
    void append(AElement* element);
    void append(const ElementPtr& element);
    // Before the element at index; index == size appends; nothing for null, an index above the
    // size or another level.
    void insert(AElement* element, std::int32_t index);
    // Releases and removes the first entry of the element, if any.
    void remove(const AElement* element);
    void clear();
    AElement* find(const AElement* element) const;
    // -1 when absent or null.
    std::int32_t indexOf(const AElement* element) const;
    // Null for an index outside the list, -1 included.
    AElement* at(std::int32_t index) const;
    std::int32_t size() const { return static_cast<std::int32_t>(m_elements.size()); }
    Elements::const_iterator begin() const { return m_elements.begin(); }
    Elements::const_iterator end() const { return m_elements.end(); }
    bool isEmpty() const { return m_elements.empty(); }
    // False for null; true for an empty list; else whether the level equals the first entry's.
    bool acceptsLevel(const AElement* element) const;
    // False for an empty list; else whether every entry is of the first entry's level.
    bool isHomogeneous() const;
    void reverse();
    // For each of other's elements in order: removed (and released) when this list holds it,
    // appended otherwise.
    void toggle(const CElementVector& other);
    // The first entry's level; 0 for an empty list.
    std::int32_t getFirstType() const;

    static void setElementFactory(IElementFactory* factory) { s_elementFactory = factory; }
    static IElementFactory* getElementFactory() { return s_elementFactory; }

private:
    Elements m_elements;

    static IElementFactory* s_elementFactory;
};

} // namespace USP
