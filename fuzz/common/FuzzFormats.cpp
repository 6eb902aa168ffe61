/*
 * Reads and writes one object in any of four forms, and builds a round-trip check on that. The XML
 * dialect goes straight to its own streamers, while the other three forms share the text file
 * input and output and differ in the buffer class and format number handed to them. The check
 * reads the input, uses the document, writes it, reads that text and writes again, then compares
 * the two written texts. State lives in locals, so one input leaves nothing here for the next.
 */
#include "fuzz/common/FuzzFormats.h"

#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzModel.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/IStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cctype>

namespace kvdfuzz {

namespace {

std::int32_t fileFormatOf(Format format)
{
    switch (format) {
    case Format::kXmlenv:
        return SERI::kFormatXmlenv;
    case Format::kNameValue:
        return SERI::kFormatNameValue;
    case Format::kBinary:
        return SERI::kFormatBinary;
    case Format::kXmlDialect:
        break;
    }
    // Reached only for the XML dialect, which has no file format number; readObject and
    // writeDocument both branch off for it before they call this.
    return SERI::kFormatBinary;
}

const char* nameOf(Format format)
{
    switch (format) {
    case Format::kXmlenv:
        return "XMLENV";
    case Format::kXmlDialect:
        return "XML dialect";
    case Format::kNameValue:
        return "name-value";
    case Format::kBinary:
        return "binary";
    }
    return "?";
}

// The readers take at most 2^31 - 1 bytes; the fuzzer's inputs are far smaller.
std::int32_t lengthOf(std::size_t size)
{
    return static_cast<std::int32_t>(size);
}

// The strings that an object writes, as the XML dialect's writer hands them to its typed writer.
class StringProbe : public SERI::CStringBufferWriter {
public:
    explicit StringProbe(std::string& target) : SERI::CStringBufferWriter(target) {}
    BTI::ITypedWriter& writeString(const std::string& value) override
    {
        // The empty test must come before front(). The cast keeps a byte such as 0xE9, which is
        // -23 where char is signed, within the range that isspace accepts.
        const bool blankOrQuote =
            !value.empty() && (value.front() == '"' || std::isspace(static_cast<unsigned char>(value.front())));
        if (blankOrQuote || value.find('<') != std::string::npos) {
            // Never set back to true, so one such string decides for the whole object: " a" and
            // "a<b" clear it, "a b" does not.
            xmlenvHoldsAll = false;
        }
        return SERI::CStringBufferWriter::writeString(value);
    }

    bool xmlenvHoldsAll = true;
};

} // namespace

bool xmlenvHoldsEveryString(SERI::IComplexType& object)
{
    // Needed only as the writer's target; the text is thrown away and the probe's flag is the
    // result.
    std::string text;
    StringProbe probe(text);
    SERI::IStreamer::ReferenceList references;
    SERI::CObj2XMLStreamer streamer(&probe, &references);
    streamer.streamComplexType(object);
    streamer.finishReferences();
    return probe.xmlenvHoldsAll;
}

std::int32_t readObject(Format format, const std::uint8_t* data, std::size_t size, SERI::IComplexType& object)
{
    const char* text = reinterpret_cast<const char*>(data);
    if (format == Format::kXmlDialect) {
        // An empty input may come with a null pointer, so the text readers get an empty literal
        // instead.
        SERI::CStringBufferReader reader(size != 0 ? text : "", lengthOf(size));
        SERI::IStreamer::ReferenceList references;
        SERI::CXML2ObjStreamer streamer(&reader, &references);
        streamer.streamComplexType(object);
        streamer.finishReferences();
        // Asked only after finishReferences, so that a fault recorded while the references are
        // finished counts too.
        return streamer.getStatus();
    }
    SERI::CTextFileInput::ReaderPtr reader;
    if (format == Format::kBinary) {
        reader = new SERI::CBinaryBufferReader(size != 0 ? data : nullptr, lengthOf(size));
    } else {
        reader = new SERI::CStringBufferReader(size != 0 ? text : "", lengthOf(size));
    }
    SERI::CTextFileInput input(reader, fileFormatOf(format));
    input.streamComplexType(object);
    input.finishReferences();
    return input.getStatus();
}

ReadResult readDocument(Format format, const std::uint8_t* data, std::size_t size)
{
    ReadResult result;
    result.document = std::make_unique<CFuzzEveryKind>();
    result.status = readObject(format, data, size, *result.document);
    return result;
}

std::string writeDocument(Format format, SERI::IComplexType& document)
{
    std::string bytes;
    if (format == Format::kXmlDialect) {
        SERI::CStringBufferWriter writer(bytes);
        SERI::IStreamer::ReferenceList references;
        SERI::CObj2XMLStreamer streamer(&writer, &references);
        streamer.streamComplexType(document);
        streamer.finishReferences();
        writer.flush();
        return bytes;
    }
    {
        // The block ends the output's life before bytes is returned, so anything written as it is
        // destroyed is still in the result.
        SERI::CTextFileOutput::WriterPtr writer;
        if (format == Format::kBinary) {
            writer = new SERI::CBinaryBufferWriter(bytes);
        } else {
            writer = new SERI::CStringBufferWriter(bytes);
        }
        SERI::CTextFileOutput output(writer, fileFormatOf(format));
        output.streamComplexType(document);
        output.finishReferences();
    }
    return bytes;
}

void fuzzObjectReader(Format format, const std::uint8_t* data, std::size_t size)
{
    ReadResult read = readDocument(format, data, size);
    // Runs whatever the status, so exercise must cope with a document that a failed read left
    // partly filled.
    exercise(*read.document);
    if (read.status != SERI::kStreamGood || !isWritable(*read.document)) {
        return;
    }
    if (format == Format::kXmlenv && !xmlenvHoldsEveryString(*read.document)) {
        return;
    }
    const std::string first = writeDocument(format, *read.document);
    ReadResult again = readDocument(format, reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    if (again.status != SERI::kStreamGood) {
        reportFinding(std::string(nameOf(format)) + " round trip: the reader refuses what the writer wrote", first);
    }
    const std::string second = writeDocument(format, *again.document);
    // Compared with the first written text, not with the input, which may spell the same document
    // differently. reportFinding does not return, so the second read is known to be good here.
    if (second != first) {
        reportFinding(std::string(nameOf(format)) + " round trip: what was read back writes other bytes", first,
                      second);
    }
}

} // namespace kvdfuzz
