#pragma once
// Reads serialisable objects from the binary form that CObj2ByteStream writes, through any typed
// reader of the binary value form. Writer and reader must use the same classes: the form holds
// no names. Data that ends early or does not fit the classes never ends the program: the
// reader stops with the read/write-error status (2) or the format-error status (3) and traces
// where. Lives for one buffer or file and ends before its typed reader, which it does not own.
// Thread: the reading one.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CByteStream2Obj : public IInputStreamer {
public:
    // A null reader is a programming error (assertion); references may be null (not followed).
    CByteStream2Obj(BTI::ITypedReader* reader, ReferenceList* references);

    // The most objects open at once while reading; deeper data is a format error, so that nested
    // objects from outside cannot exhaust the stack.
    static constexpr std::int32_t kMaxDepth = 500;

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override;
    // Status good and the typed reader in order.
    bool isGood() const override;
    // Handed to the typed reader, which decides whether the position can be used.
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IInputStreamer: value reads take the value from the typed reader while it is in order and
    // otherwise leave the variable as it was.
    void readChar(char& value) override;
    void readByteArray(BTI::CByteArray& value) override;
    void readFloat(float& value) override;
    void readUShort(std::uint16_t& value) override;
    void readULong(std::uint32_t& value) override;
    void readString(std::string& value) override;
    void readShort(std::int16_t& value) override;
    void readLong(std::int32_t& value) override;
    void readDouble(double& value) override;
    void readUChar(unsigned char& value) override;
    void readBool(bool& value) override;
    // Element reads: an element that the data cuts short sets status 2 with a trace; a type name
    // that no object can be made of, or that is not the object's own, sets status 3.
    void readComplexAttribute(CComplexAttribute& attribute) override;
    void readCollection(ICollectionAttribute& attribute) override;
    void readSimpleAttribute(ISimpleAttribute& attribute) override;
    // A stored type name that is not the object's sets status 3; the object ID and the version
    // are still read, the attributes are not.
    void readComplexType(IComplexType& object) override;
    void readRaw(std::uint8_t* data, std::uint32_t length) override;
    // The typed reader's bytes in place while it is in order.
    const std::uint8_t* viewRaw(std::uint32_t& size) override;
    void skipRaw(std::uint32_t length) override;
    // In one read of the typed reader's bytes left where it knows them; else in blocks.
    bool takeRaw(BTI::CByteBlock& bytes, const char* name) override;

private:
    // True when the typed reader is in order; otherwise sets status 2 and, when it was still
    // good, traces "Reader-Error while streaming <what>: <name>" at level Error.
    bool checkReader(const char* what, const char* name);
    bool checkDepth(const char* name);

    std::int32_t m_depth = 0;
    CSContext m_context;
    ReferenceList* m_references;
    BTI::ITypedReader* m_reader;
};

} // namespace SERI
