#pragma once
// Stores objects in a file (or through a caller's typed writer) in one of three forms, chosen by
// a format code or by the file name: XMLENV inside a "<root>" element, the name-value text form,
// or the binary form. It opens the file through the buffered file writer and hands every
// operation to the inner streamer of the form. The file stays open while the output lives and is
// complete when it is destroyed. Thread: the writing one.
#include "framework/MMU/CGenericRcPtr.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CTextFileOutput : public IOutputStreamer {
public:
    using WriterPtr = MMU::CGenericRcPtr<BTI::ITypedWriter>;

    // Creates (or empties) the file with the location flag 1; format is a TextFileFormat code.
    CTextFileOutput(const std::string& fileName, std::int32_t format);
    // The location flag is handed to the file-access service.
    CTextFileOutput(int location, const std::string& fileName, std::int32_t format);
    // Writes through the caller's writer, which must be present and in order (assertions). With
    // no name to choose by, format 0 gives the binary form.
    CTextFileOutput(const WriterPtr& writer, std::int32_t format);
    // Flushes and ends the inner streamer, closes the "<root>" element of an XMLENV output and
    // lets the writer go, which writes the rest and closes the file.
    ~CTextFileOutput() override;

    CTextFileOutput(const CTextFileOutput&) = delete;
    CTextFileOutput& operator=(const CTextFileOutput&) = delete;

    // The form in use (never kFormatByName).
    std::int32_t getFormat() const { return m_format; }

    // IStreamer. The file could not be created when isGood is false after construction; all
    // operations then do nothing and getStatus answers 2.
    void endObject() override;
    ISerContext& getContext() override;
    std::int32_t getCurrentPos() const override;
    bool isGood() const override;
    std::int32_t getStatus() const override;
    void setCurrentPos(std::int32_t position) override;
    ReferenceList* getReferences() override { return &m_references; }
    // Handed to the inner streamer, which counts the references finished: also those that an
    // object finished inside its own element while it was written.
    void finishReferences() override;

    // IOutputStreamer: handed to the inner streamer.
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

private:
    void open(int location, const std::string& fileName);
    // Makes the inner streamer for the format when the writer is in order.
    void makeInner();
    void putText(const char* text);

    std::int32_t m_format;
    WriterPtr m_writer;
    std::unique_ptr<IOutputStreamer> m_inner;
    ReferenceList m_references;
    // The context handed out when there is no inner streamer; it leads back to this output,
    // whose failed status stops everything.
    CSContext m_idleContext;
};

} // namespace SERI
