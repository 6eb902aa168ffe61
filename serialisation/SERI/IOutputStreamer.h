#pragma once
// A streamer that writes objects to one external form: the entry operations lead to the format
// operations (framing of attributes and objects), and the value operations lay the members'
// values down. A concrete writer supplies the format. Thread: the writing one.
#include "serialisation/SERI/IStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class CByteArray;
}

namespace SERI {

class IOutputStreamer : public IStreamer {
public:
    void streamObject(ISerializable& object) override;
    void streamComplex(CComplexAttribute& attribute) override;
    void streamCollection(ICollectionAttribute& attribute) override;
    void streamComplexType(IComplexType& object) override;
    void streamSimple(ISimpleAttribute& attribute) override;
    // Writes the target of each reference that has one as a top-level object, in list order,
    // while the status stays good.
    void finishReferences() override;

    // Passes buffered output on.
    virtual void flush() = 0;
    // A fixed-point value (the value times 2048), written as its double through writeDouble.
    virtual void writeFixed(std::int32_t fixed);
    virtual void writeChar(char value) = 0;
    virtual void writeByteArray(const BTI::CByteArray& value) = 0;
    virtual void writeBool(bool value) = 0;
    virtual void writeUChar(unsigned char value) = 0;
    // Format operation: frames a complex attribute and writes its object.
    virtual void writeComplexAttribute(CComplexAttribute& attribute) = 0;
    virtual void writeString(const std::string& value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeFloat(float value) = 0;
    virtual void writeLong(std::int32_t value) = 0;
    virtual void writeULong(std::uint32_t value) = 0;
    virtual void writeShort(std::int16_t value) = 0;
    virtual void writeUShort(std::uint16_t value) = 0;
    // Calls the object's writeTo with this streamer.
    virtual void writeObject(ISerializable& object);
    // Format operations: frame a simple attribute, a collection or map, a top-level object with
    // its object id and version.
    virtual void writeSimpleAttribute(ISimpleAttribute& attribute) = 0;
    virtual void writeCollection(ICollectionAttribute& attribute) = 0;
    virtual void writeComplexType(IComplexType& object) = 0;
    // The bytes as they are, to the typed writer.
    virtual void writeRaw(const std::uint8_t* data, std::uint32_t length) = 0;

protected:
    IOutputStreamer() = default;
};

} // namespace SERI
