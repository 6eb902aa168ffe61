#pragma once
// Writes serialisable objects in the name-value text form through a typed writer of the text
// value form: an object as its type name and ID on a line of its own, each simple attribute as
// "name=value", a collection as "name count =values", nesting shown by two spaces of indentation
// per level, CR LF line ends and one empty line after each object. Lives for one file or buffer
// and ends before its typed writer, which it does not own. Thread: the writing one.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2StringStreamer : public IOutputStreamer {
public:
    // A null writer is a programming error (assertion); references may be null (not followed).
    CObj2StringStreamer(BTI::ITypedWriter* writer, ReferenceList* references);
    // The same with the context bound to owner, the streamer that hands its operations to this
    // one (the text file output); a null owner is a programming error.
    CObj2StringStreamer(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references);

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override;
    // Status good and the typed writer in order.
    bool isGood() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IOutputStreamer: the values go to the typed writer while it is in order; a character and a
    // byte array are followed by one space.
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
    // Optional attributes are written also when they hold their default.
    void writeSimpleAttribute(ISimpleAttribute& attribute) override;
    void writeCollection(ICollectionAttribute& attribute) override;
    void writeComplexType(IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

private:
    void put(const char* text);
    void putIndentation();
    void putLineEnd();
    // After an element: a failed typed writer sets status 2 and reports it once.
    void checkWriter();

    std::int32_t m_depth = 0;
    CSContext m_context;
    ReferenceList* m_references;
    BTI::ITypedWriter* m_writer;
};

} // namespace SERI
