#pragma once
// Writes serialisable objects in the XMLENV dialect through a typed writer of the text value
// form: one element per object, attribute and collection, one line each, CR LF line ends, no
// indentation and no escaping (see NOTE 1 in the .cpp). It is its own attribute context (kind 2,
// so that the map templates frame their entries). Lives for one file or buffer and ends before
// its typed writer, which it does not own. Thread: the writing one.
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2XMLENVStreamer : public IOutputStreamer, public ISerContext {
public:
    // A null writer is a programming error (assertion); references may be null (not followed).
    CObj2XMLENVStreamer(BTI::ITypedWriter* writer, ReferenceList* references);

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return *this; }
    std::int32_t getCurrentPos() const override;
    // Status good and the typed writer in order.
    bool isGood() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IOutputStreamer
    void flush() override;
    void writeChar(char value) override;
    void writeByteArray(const BTI::CByteArray& value) override;
    void writeBool(bool value) override;
    void writeUChar(unsigned char value) override;
    void writeComplexAttribute(CComplexAttribute& attribute) override;
    void writeString(const std::string& value) override;
    void writeDouble(double value) override;
    void writeFloat(float value) override;
    void writeLong(std::int32_t value) override;
    void writeULong(std::uint32_t value) override;
    void writeShort(std::int16_t value) override;
    void writeUShort(std::uint16_t value) override;
    void writeSimpleAttribute(ISimpleAttribute& attribute) override;
    void writeCollection(ICollectionAttribute& attribute) override;
    void writeComplexType(IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

    // ISerContext
    int getKind() const override { return 2; }
    bool hasAttribute(const char*) const override { return false; }
    void addCollection(ICollectionAttribute& attribute) override { streamCollection(attribute); }
    void addComplex(CComplexAttribute& attribute) override { streamComplex(attribute); }
    void addSimple(ISimpleAttribute& attribute) override { streamSimple(attribute); }

private:
    void put(const char* text);
    void put(const std::string& text);
    // A plain value: alone inside a simple attribute, else framed by "<e>" and "</e>" CR LF.
    template <class Write>
    void writeValue(Write write);
    // After an element: a failed typed writer sets status 2 and reports it once.
    void checkWriter();

    bool m_inSimpleAttribute = false;
    ReferenceList* m_references;
    BTI::ITypedWriter* m_writer;
};

} // namespace SERI
