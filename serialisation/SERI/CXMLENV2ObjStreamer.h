#pragma once
// Reads serialisable objects from an XMLENV element tree: each object, attribute and collection
// is sought by name among the elements not yet read (letter case ignored, depth first), taken
// once, and its text converted to the member's value. It is its own attribute context, of kind
// 1 when the document's top element is the "root" wrapper, else 0. It parses the input itself
// or starts from an element of a tree parsed elsewhere, which must outlive it.
// Thread: the reading one.
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CXMLENVElement;
class CXMLENVParser;

class CXMLENV2ObjStreamer final : public IInputStreamer, public ISerContext {
public:
    // Parses the whole input of the reader (a null reader is a programming error, assertion).
    // A document without an element (or a failed parse, traced by the parser) leaves the
    // streamer with the format-error status.
    CXMLENV2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references);
    // Starts from an element of a tree parsed elsewhere; a null element gives the format-error
    // status.
    CXMLENV2ObjStreamer(CXMLENVElement* start, ReferenceList* references);
    ~CXMLENV2ObjStreamer() override;

    // The most elements open at once while reading; a deeper input is a format error, so that
    // nested objects from outside cannot exhaust the stack (see NOTE 2 in the .cpp).
    static constexpr std::size_t kMaxDepth = 500;

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return *this; }
    std::int32_t getCurrentPos() const override { return 0; }
    bool isGood() const override { return getStatus() == kStreamGood; }
    void setCurrentPos(std::int32_t) override {}
    ReferenceList* getReferences() override { return m_references; }

    // IInputStreamer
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
    void readComplexAttribute(CComplexAttribute& attribute) override;
    void readCollection(ICollectionAttribute& attribute) override;
    void readSimpleAttribute(ISimpleAttribute& attribute) override;
    void readComplexType(IComplexType& object) override;
    // A text has no raw bytes: the read fails with a format error and an Error trace, and the
    // buffer stays as it is.
    void readRaw(std::uint8_t* data, std::uint32_t length) override;

    // ISerContext
    // 1 when the start element is named "root" (exact), else 0.
    int getKind() const override { return m_rootWrapper; }
    // Whether the current element holds an element of that name that is not read yet.
    bool hasAttribute(const char* name) const override;
    // As the entry operations, without their second dispatch: every attribute of every object
    // read comes through here.
    void addCollection(ICollectionAttribute& attribute) override
    {
        if (isGood()) {
            readCollection(attribute);
        }
    }
    void addComplex(CComplexAttribute& attribute) override
    {
        if (isGood()) {
            readComplexAttribute(attribute);
        }
    }
    void addSimple(ISimpleAttribute& attribute) override
    {
        if (isGood()) {
            readSimpleAttribute(attribute);
        }
    }

private:
    void start(CXMLENVElement* element);
    CXMLENVElement* current() const { return m_stack.back(); }
    // The element whose text a value read converts: the next "e" inside the current element,
    // or the current element itself.
    CXMLENVElement* itemElement() const;
    // Takes the next unread element of that name and makes it current; null when there is none.
    // An element deeper than kMaxDepth fails the read.
    CXMLENVElement* enter(const char* name);
    void leave() { m_stack.pop_back(); }
    // Traces "CXMLENV2ObjStreamer <text><name>" at level Error and sets the format-error status.
    void failRead(const char* text, const char* name);
    // A value text that does not convert: traced, format-error status.
    void failValue(const char* kind, std::string_view text);
    template <class T, class Scan>
    void readNumber(T& value, const char* kind, Scan scan);

    int m_rootWrapper = 0;
    // Set while a missing optional attribute reads "no value" (see readSimpleAttribute).
    bool m_absentValue = false;
    std::unique_ptr<CXMLENVParser> m_parser;
    ReferenceList* m_references;
    std::vector<CXMLENVElement*> m_stack;
};

} // namespace SERI
