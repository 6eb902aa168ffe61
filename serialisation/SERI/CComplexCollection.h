#pragma once
// A collection attribute over a vector of pointers to serialisable objects of one class E
// (std::vector<E*>). Elements are read through the factory by the type name in the input and kept
// when they are of class E. The owning class deletes the elements; the template never does, apart
// from those it reads and does not keep. Lives for one serialize call.
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexCollectionBase.h"

#include <cstdint>
#include <type_traits>

namespace SERI {

template <class V>
class CComplexCollection : public CComplexCollectionBase {
public:
    using Element = std::remove_pointer_t<typename V::value_type>;

    CComplexCollection(const char* name, V* elements, IComplexTypeFactory* factory)
        : CComplexCollectionBase(name, static_cast<std::int32_t>(elements->size()), factory), m_elements(elements)
    {
    }

    // The owner empties the vector (and deletes its elements) before reading; reading into a
    // vector that is not empty is a programming error (assertion).
    IInputStreamer& readFrom(IInputStreamer& streamer) override
    {
        TCSI_ASSERT(m_elements->empty());
        readElements(streamer);
        return streamer;
    }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override
    {
        for (Element* element : *m_elements) {
            writeElement(streamer, element);
        }
        return streamer;
    }

private:
    bool adopt(IComplexType* element) override
    {
        Element* typed = dynamic_cast<Element*>(element);
        if (typed == nullptr) {
            return false;
        }
        m_elements->push_back(typed);
        return true;
    }

    V* m_elements;
};

} // namespace SERI
