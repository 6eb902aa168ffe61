#pragma once
// Writes serialisable objects in the indented XML dialect of the PC link and of the update
// component's files, through a typed writer of the text value form (normally
// CStringBufferWriter): one element per object and attribute, indented by two spaces per level,
// CR LF line ends; a top-level object carries "ID" and "VERSION", a nested object "TYPE", a
// collection "SIZE". Lives for one string or file and ends before its typed writer, which it
// does not own. Thread: the writing one.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2XMLStreamer : public IOutputStreamer {
public:
    // A null writer is a programming error (assertion); references may be null (not followed).
    CObj2XMLStreamer(BTI::ITypedWriter* writer, ReferenceList* references);
    // The same with the context bound to owner, the streamer that hands its operations to this
    // one; a null owner is a programming error.
    CObj2XMLStreamer(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references);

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
    // "<name TYPE="type">", the object's attributes one level deeper, "</name>"; a dynamic
    // attribute without object is the one tag "<name TYPE="NULL"/>" with no line end after it.
    void writeComplexAttribute(CComplexAttribute& attribute) override;
    void writeString(const std::string& value) override;
    void writeDouble(double value) override;
    void writeFloat(float value) override;
    void writeLong(std::int32_t value) override;
    void writeULong(std::uint32_t value) override;
    void writeShort(std::int16_t value) override;
    void writeUShort(std::uint16_t value) override;
    // "<name>value</name>"; nothing for an optional attribute that holds its default.
    void writeSimpleAttribute(ISimpleAttribute& attribute) override;
    // "<name SIZE="count">", then the content on the next line, indented one level deeper,
    // then "</name>" on a line of its own.
    void writeCollection(ICollectionAttribute& attribute) override;
    // "<type ID="id"  VERSION="version">", the attributes one level deeper, "</type>".
    void writeComplexType(IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

private:
    void put(const char* text);
    void indent();
    // After an element: a failed typed writer sets status 2 and reports it once.
    void checkWriter(const char* name);

    std::int32_t m_depth = 0;
    CSContext m_context;
    ReferenceList* m_references;
    BTI::ITypedWriter* m_writer;
};

} // namespace SERI
