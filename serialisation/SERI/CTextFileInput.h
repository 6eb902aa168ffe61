#pragma once
// Loads objects from a file (or through a caller's typed reader) in one of three forms, chosen by
// a format code or by the file name: XMLENV, the name-value text form or the binary form. It
// finds and opens the file through the buffered file reader and hands every operation to the
// inner streamer of the form. A file that is not found leaves an input with status 2 whose reads
// do nothing. Thread: the reading one.
#include "framework/MMU/CGenericRcPtr.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CTextFileInput : public IInputStreamer {
public:
    using ReaderPtr = MMU::CGenericRcPtr<BTI::ITypedReader>;

    // Looks for the file under its name (empty folder), without copying it.
    CTextFileInput(const std::string& fileName, std::int32_t format);
    // Looks for the file under the folder first; see CBufferedFileReader for the places tried
    // and for the copy flag.
    CTextFileInput(const std::string& fileName, const std::string& folder, std::int32_t format, bool copy);
    // Reads through the caller's reader, which must be present (assertion); for instance a text
    // buffer reader over a message. With no name to choose by, format 0 gives the binary form.
    CTextFileInput(const ReaderPtr& reader, std::int32_t format);
    ~CTextFileInput() override;

    CTextFileInput(const CTextFileInput&) = delete;
    CTextFileInput& operator=(const CTextFileInput&) = delete;

    // The form in use (never kFormatByName).
    std::int32_t getFormat() const { return m_format; }
    // How many bytes have been taken from the file or reader: the whole document once an XMLENV
    // input exists (it is parsed at once), else as far as the reading got.
    std::int32_t getBytesTaken() const;

    // IStreamer
    void endObject() override;
    ISerContext& getContext() override;
    std::int32_t getCurrentPos() const override;
    bool isGood() const override;
    // The inner streamer's status; 2 when there is none (the file was not found or not readable).
    std::int32_t getStatus() const override;
    // An object read through this input recorded a failure on the input itself (fail or
    // setStatus), apart from the inner streamer's status: it did not take its data whole.
    bool hasOwnFailure() const { return IStreamer::getStatus() != kStreamGood; }
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return &m_references; }
    // Handed to the inner streamer, which counts the references finished: also those that an
    // object finished inside its own element while it was read (see NOTE 1 in the .cpp).
    void finishReferences() override;

    // IInputStreamer: handed to the inner streamer while the status is good.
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
    // Calls the object's readFrom with this input while the status is good.
    void readObject(ISerializable& object) override;
    void readRaw(std::uint8_t* data, std::uint32_t length) override;
    // Handed to the inner streamer while the status is good; nothing (true) otherwise.
    bool takeRaw(BTI::CByteBlock& bytes, const char* name) override;

private:
    // Makes the inner streamer for the format when the reader is in order.
    void makeInner();
    // The inner streamer when there is one and the status is good, else null.
    IInputStreamer* active() const;

    ReaderPtr m_reader;
    std::int32_t m_format;
    std::unique_ptr<IInputStreamer> m_inner;
    ReferenceList m_references;
    // The context handed out when there is no inner streamer; it leads back to this input, whose
    // failed status stops everything.
    CSContext m_idleContext;
};

} // namespace SERI
