#pragma once
// Reads serialisable objects from the name-value text form that CObj2StringStreamer writes,
// through a typed reader of the text value form (CStringBufferReader): white space between
// elements is skipped, each element's name is compared with the declared one, and the values are
// converted at the cursor. Input that does not have the form never ends the program: the reader
// stops with the format-error status (3), or the read/write-error status (2) where the text ends
// before an element, and traces the place. Lives for one file or buffer and ends before its
// typed reader, which it does not own. Thread: the reading one.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CString2ObjStreamer : public IInputStreamer {
public:
    // A null reader is a programming error (assertion); references may be null (not followed).
    CString2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references);
    // The same with the context bound to owner, the streamer that hands its operations to this
    // one; a null owner is a programming error.
    CString2ObjStreamer(BTI::ITypedReader* reader, IStreamer* owner, ReferenceList* references);

    // The most objects open at once while reading; deeper input is a format error, so that nested
    // objects from outside cannot exhaust the stack.
    static constexpr std::int32_t kMaxDepth = 500;

    // IStreamer
    void endObject() override {}
    ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override;
    // Status good and text left.
    bool isGood() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IInputStreamer: value reads convert at the cursor while the reader is in order; a value
    // that does not convert is a format error.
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
    // "name=type" then the object's attributes; "name=NULL" for no object.
    void readComplexAttribute(CComplexAttribute& attribute) override;
    // "name count =" then the items.
    void readCollection(ICollectionAttribute& attribute) override;
    // "name=" then one value. A name that differs is a format error, and the value is still read.
    void readSimpleAttribute(ISimpleAttribute& attribute) override;
    // The type name, white space, the ID, then the attributes. A type name that differs is a
    // format error and leaves the cursor and the object as they were (see NOTE 1 in the .cpp).
    void readComplexType(IComplexType& object) override;
    void readRaw(std::uint8_t* data, std::uint32_t length) override;

private:
    // Moves over white space and leaves the cursor on the next character; false at the end.
    bool skipWhitespace();
    // The next character; false (c unchanged) at the end of the text.
    bool readNext(char& c);
    // Reads the characters of word one by one; false at the first that differs or at the end.
    bool readWord(const char* word);
    // Reads the characters up to and including "=" and compares those before it with name.
    // False when the text ended before "=" (status 2 is set); mismatch tells whether they differ.
    bool readNameUpToEquals(const char* name, bool& mismatch);
    // Whether the reader may start an element; if not, the text ended: status 2 and a trace.
    bool checkReader(const char* what, const char* name);
    // An object more deeply nested than kMaxDepth: status 3 and a trace.
    bool checkDepth(const char* name);
    void failFormat(const char* text, const char* name);
    template <class T>
    void readNumber(T& value, const char* kind);
    // The writer puts one space after a character: it is passed over.
    void skipSpaceAfterCharacter();

    std::int32_t m_depth = 0;
    CSContext m_context;
    ReferenceList* m_references;
    BTI::ITypedReader* m_reader;
};

} // namespace SERI
