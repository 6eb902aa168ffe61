#pragma once
// Reads serialisable objects from the indented XML dialect that CObj2XMLStreamer writes, through
// a typed reader of the text value form (CStringBufferReader or the buffered file reader): each
// declared attribute is the next element, its name compared without regard to letter case;
// white space and comments between elements are skipped; element contents are read by the typed
// reader. Each object read opens a reading context on a stack that remembers the element the
// object stands in. Input that does not have the form never ends the program: the reader stops
// with the format-error status (3), or the read/write-error status (2) where the text ends before
// an element, and traces the place. Lives for one string or file and ends before its typed
// reader, which it does not own. Thread: the reading one.
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CXmlReaderContext;

class CXML2ObjStreamer : public IInputStreamer {
public:
    // A null reader is a programming error (assertion); references may be null (not followed).
    CXML2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references);
    ~CXML2ObjStreamer() override;

    // The most reading contexts open at once; deeper input is a format error, so that nested
    // objects from outside cannot exhaust the stack.
    static constexpr std::size_t kMaxDepth = 500;

    // IStreamer
    // Closes the reading context that the last getContext opened.
    void endObject() override;
    // Opens a new reading context named after the element being read and makes it current.
    ISerContext& getContext() override;
    std::int32_t getCurrentPos() const override;
    // Status good and text left.
    bool isGood() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return m_references; }

    // IInputStreamer: value reads take the value from the typed reader while text is left; a
    // number that is not there is a format error.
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
    // The element with "TYPE" naming the class to create, or "NULL" for no object.
    void readComplexAttribute(CComplexAttribute& attribute) override;
    // The element with "SIZE" giving the count, then the content.
    void readCollection(ICollectionAttribute& attribute) override;
    // The element with the value, or with "ALIAS" naming a variable (then a clone of the
    // attribute with that alias joins the alias list). An optional attribute that is not there
    // takes its default and the reader stays where it was.
    void readSimpleAttribute(ISimpleAttribute& attribute) override;
    // The element named by the object's type with "ID" (required) and "VERSION" (optional).
    void readComplexType(IComplexType& object) override;
    void readRaw(std::uint8_t* data, std::uint32_t length) override;

private:
    // Reads the start tag of name; false when it is not the next element.
    bool readStartTag(const std::string& name, CUtilities::AttributeList& attributes, bool& empty);
    // A complex attribute or collection whose start tag is not next: status 3 with a trace while
    // text is left (the reader goes back), else status 2.
    void failMissing(const std::string& name, std::int32_t start);
    // Opens the element of a complex attribute or collection: its start tag is read into
    // attributes and empty and it becomes the current frame; false, with the failure set, when the
    // text has ended or the tag is not next.
    bool openMemberElement(const std::string& name, CUtilities::AttributeList& attributes, bool& empty);
    // Traces "CXML2ObjStreamer: <text><name>" at level Error and sets status 3.
    void failFormat(const char* text, const std::string& name);
    // Whether one more object may be opened; if not, status 3 and a trace.
    bool checkDepth(const std::string& name);
    // Names the current context's element (the frame whose end tag is read after the content).
    void setFrameName(const std::string& name);
    // Reads the end tag of the current context's element (name when there is no context); a
    // wrong or missing tag sets status 3.
    void readFrameEnd(const std::string& name);
    // Reads the end tag of name; a wrong or missing tag sets status 3. Does nothing once the
    // status is not good.
    void readEndTag(const std::string& name);
    void recordAlias(ISimpleAttribute& attribute, const CUtilities::AttributeList& attributes);
    // Reads a number through read; a number that is not at the cursor is a format error.
    template <class T, class Read>
    void readNumber(T& value, const char* kind, Read read, bool always = false);

    std::vector<std::unique_ptr<CXmlReaderContext>> m_contexts;
    std::string m_tagName;
    ReferenceList* m_references;
    CXmlReaderContext* m_current = nullptr;
    BTI::ITypedReader* m_reader;
    // Set while an optional attribute missing from the text is handed its own read, during which
    // the value reads do nothing (see NOTE 1 in the .cpp).
    bool m_absentValue = false;
};

} // namespace SERI
