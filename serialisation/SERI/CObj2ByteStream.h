#pragma once
// Writes serialisable objects in the binary form: the values of the attributes in the order in
// which serialize declares them, with no names and no type tags; a top-level object starts with
// its type name, object ID and version, a collection with its count, a complex attribute with
// the type name of its object or "NULL". With the binary buffer writer the values are
// little-endian bytes. Lives for one buffer or file and ends before its typed writer, which it
// does not own. Thread: the writing one.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2ByteStream : public IOutputStreamer {
public:
    // A null writer is a programming error (assertion); references may be null (not followed).
    CObj2ByteStream(BTI::ITypedWriter* writer, ReferenceList* references);
    // The same with the context bound to owner, the streamer that hands its operations to this
    // one (the text file output); a null owner is a programming error.
    CObj2ByteStream(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references);

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override;
    // Status good and the typed writer in order.
    bool isGood() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IOutputStreamer: each value goes to the typed writer's operation of its kind while the
    // writer is in order, and is dropped otherwise.
    void flush() override;
    void writeChar(char value) override;
    void writeByteArray(const BTI::CByteArray& value) override;
    void writeBool(bool value) override;
    void writeUChar(unsigned char value) override;
    void writeString(const std::string& value) override;
    void writeDouble(double value) override;
    void writeFloat(float value) override;
    void writeLong(std::int32_t value) override;
    void writeULong(std::uint32_t value) override;
    void writeShort(std::int16_t value) override;
    void writeUShort(std::uint16_t value) override;
    void writeComplexAttribute(CComplexAttribute& attribute) override;
    // Optional attributes are written also when they hold their default: every declared value
    // has its place.
    void writeSimpleAttribute(ISimpleAttribute& attribute) override;
    void writeCollection(ICollectionAttribute& attribute) override;
    void writeComplexType(IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

private:
    // After an element: a failed typed writer sets status 2 and reports it once.
    void checkWriter();

    CSContext m_context;
    ReferenceList* m_references;
    BTI::ITypedWriter* m_writer;
};

} // namespace SERI
