#pragma once
// The type-free part of CComplexCollection: reading and writing the elements, each an object
// framed as the complex attribute "Element" and created through the factory from the type name
// in the input. The template on top only keeps the elements of its class. Thread: the streaming
// one.
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>

namespace SERI {

class IComplexType;
class IComplexTypeFactory;

class CComplexCollectionBase : public ICollectionAttribute {
protected:
    CComplexCollectionBase(const char* name, std::int32_t count, IComplexTypeFactory* factory);

    // Offers each element read to adopt, which keeps it (true) or refuses it (false: the element
    // is deleted). Reads at most the count announced, while the streamer stays good; see the
    // .cpp for what is skipped and traced. The count becomes the number of elements kept.
    void readElements(IInputStreamer& streamer);
    // Writes one element; a null element is a programming error (assertion).
    void writeElement(IOutputStreamer& streamer, IComplexType* element);

    // Takes ownership of the element when it is of the collection's class.
    virtual bool adopt(IComplexType* element) = 0;

private:
    IComplexTypeFactory* m_factory;
};

} // namespace SERI
