#pragma once
// A streamer that reads objects from one external form: the entry operations lead to the format
// operations, which find the attributes' frames in the input, and the value operations read the
// members' values. A concrete reader supplies the format. Thread: the reading one.
#include "serialisation/SERI/IStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class CByteArray;
class CByteBlock;
}

namespace SERI {

class IInputStreamer : public IStreamer {
public:
    void streamObject(ISerializable& object) override;
    void streamComplex(CComplexAttribute& attribute) override;
    void streamCollection(ICollectionAttribute& attribute) override;
    void streamComplexType(IComplexType& object) override;
    void streamSimple(ISimpleAttribute& attribute) override;
    // For each reference in list order, while the status stays good: reads the next top-level
    // object into the reference's createTarget (when it gives one) and hands the target, null
    // included, to the reference's setTarget.
    void finishReferences() override;

    // Reads a double and stores it times 2048, truncated towards zero; a failed read stores 0.
    virtual void readFixed(std::int32_t& fixed);
    // Value operations: each stores into its argument; a failed read may leave it unchanged.
    virtual void readChar(char& value) = 0;
    virtual void readByteArray(BTI::CByteArray& value) = 0;
    virtual void readFloat(float& value) = 0;
    virtual void readUShort(std::uint16_t& value) = 0;
    virtual void readULong(std::uint32_t& value) = 0;
    virtual void readString(std::string& value) = 0;
    virtual void readShort(std::int16_t& value) = 0;
    virtual void readLong(std::int32_t& value) = 0;
    virtual void readDouble(double& value) = 0;
    virtual void readUChar(unsigned char& value) = 0;
    virtual void readBool(bool& value) = 0;
    // Format operations. readComplexAttribute reads the type name of the input and lets the
    // attribute create the object (createObject, or setNull for "no object") before filling it;
    // readCollection sets the attribute's count from the input before its readFrom.
    virtual void readComplexAttribute(CComplexAttribute& attribute) = 0;
    virtual void readCollection(ICollectionAttribute& attribute) = 0;
    virtual void readSimpleAttribute(ISimpleAttribute& attribute) = 0;
    virtual void readComplexType(IComplexType& object) = 0;
    // Calls the object's readFrom with this streamer.
    virtual void readObject(ISerializable& object);
    // Fills length bytes from the typed reader.
    virtual void readRaw(std::uint8_t* data, std::uint32_t length) = 0;
    // The unread raw bytes in place, where the streamer reads them from memory, for a reader that
    // walks them there and then passes them with skipRaw; null (size 0) by default.
    virtual const std::uint8_t* viewRaw(std::uint32_t& size);
    // Passes length raw bytes as readRaw would take them; by default they are read.
    virtual void skipRaw(std::uint32_t length);
    // Takes every raw byte left into bytes, which are replaced: by default in blocks of
    // kRawBlockSize through readRaw until a shorter one comes; a streamer over a typed reader that
    // knows its end takes them in one read of their size, into a block of exactly that size.
    // False, with the status failed (2) for name and bytes holding what came, when the room for
    // them was refused.
    virtual bool takeRaw(BTI::CByteBlock& bytes, const char* name);

    static constexpr std::uint32_t kRawBlockSize = 2048;

protected:
    IInputStreamer() = default;
};

} // namespace SERI
