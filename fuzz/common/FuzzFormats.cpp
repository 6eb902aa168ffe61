#include "fuzz/common/FuzzFormats.h"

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

#include <cstdio>
#include <cstdlib>

namespace kvdfuzz {

namespace {

std::int32_t fileFormatOf(Format format)
{
    switch (format) {
    case Format::kXmlenv: return SERI::kFormatXmlenv;
    case Format::kNameValue: return SERI::kFormatNameValue;
    case Format::kBinary: return SERI::kFormatBinary;
    case Format::kXmlDialect: break;
    }
    return SERI::kFormatBinary;
}

const char* nameOf(Format format)
{
    switch (format) {
    case Format::kXmlenv: return "XMLENV";
    case Format::kXmlDialect: return "XML dialect";
    case Format::kNameValue: return "name-value";
    case Format::kBinary: return "binary";
    }
    return "?";
}

// The readers take at most 2^31 - 1 bytes; the fuzzer's inputs are far smaller.
std::int32_t lengthOf(std::size_t size)
{
    return static_cast<std::int32_t>(size);
}

[[noreturn]] void reportRoundTrip(Format format, const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: %s round trip: %s\n--- written (%zu bytes):\n%s\n--- then (%zu bytes):\n%s\n",
                 nameOf(format), what, first.size(), first.c_str(), second.size(), second.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace

ReadResult readDocument(Format format, const std::uint8_t* data, std::size_t size)
{
    ReadResult result;
    result.document = std::make_unique<CFuzzEveryKind>();
    const char* text = reinterpret_cast<const char*>(data);
    if (format == Format::kXmlDialect) {
        SERI::CStringBufferReader reader(size != 0 ? text : "", lengthOf(size));
        SERI::IStreamer::ReferenceList references;
        SERI::CXML2ObjStreamer streamer(&reader, &references);
        streamer.streamComplexType(*result.document);
        streamer.finishReferences();
        result.status = streamer.getStatus();
        return result;
    }
    SERI::CTextFileInput::ReaderPtr reader;
    if (format == Format::kBinary) {
        reader = new SERI::CBinaryBufferReader(size != 0 ? data : nullptr, lengthOf(size));
    } else {
        reader = new SERI::CStringBufferReader(size != 0 ? text : "", lengthOf(size));
    }
    SERI::CTextFileInput input(reader, fileFormatOf(format));
    input.streamComplexType(*result.document);
    input.finishReferences();
    result.status = input.getStatus();
    return result;
}

std::string writeDocument(Format format, CFuzzEveryKind& document)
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
    exercise(*read.document);
    if (read.status != SERI::kStreamGood) {
        return;
    }
    const std::string first = writeDocument(format, *read.document);
    ReadResult again = readDocument(format, reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    if (again.status != SERI::kStreamGood) {
        reportRoundTrip(format, "the reader refuses what the writer wrote", first, std::string());
    }
    const std::string second = writeDocument(format, *again.document);
    if (second != first) {
        reportRoundTrip(format, "what was read back writes other bytes", first, second);
    }
}

} // namespace kvdfuzz
