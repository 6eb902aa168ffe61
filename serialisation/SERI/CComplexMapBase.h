#pragma once
// The type-free part of CComplexMap: reading one entry's value, an object framed as the complex
// attribute "Value" and created through the factory from the type name in the input, and
// writing one entry. Thread: the streaming one.
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>
#include <memory>

namespace SERI {

class IComplexType;
class IComplexTypeFactory;
class ISimpleAttribute;

class CComplexMapBase : public ICollectionAttribute {
protected:
    CComplexMapBase(const char* name, std::int32_t count, IComplexTypeFactory* factory);

    // The value of one entry; null when the input has none or the read failed.
    std::unique_ptr<IComplexType> readValue(IInputStreamer& streamer);
    // An entry without a value, or with one of another class, is a format error of the input:
    // traced at level Error and reported through the streamer, which stops.
    void rejectEntry(IInputStreamer& streamer, const IComplexType* value);
    // One entry: "Key" and "Value" (framed for a context of kind 2); a null value is a
    // programming error (assertion).
    void writeEntry(IOutputStreamer& streamer, ISimpleAttribute& key, IComplexType* value);

private:
    IComplexTypeFactory* m_factory;
};

} // namespace SERI
