#pragma once
// The four external forms of the object streamers, as the machine uses them: XMLENV files, the
// name-value text files and the binary files through the text file input and output (XMLENV
// inside its "<root>" element), and the indented XML dialect of the PC link's texts through its
// reader and writer directly. Each reads a document of the fuzz model from bytes and writes one
// back. Thread: the fuzzer's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace SERI {
class IComplexType;
}

namespace kvdfuzz {

class CFuzzEveryKind;

enum class Format { kXmlenv, kXmlDialect, kNameValue, kBinary };

struct ReadResult {
    std::unique_ptr<CFuzzEveryKind> document;
    // The reader's status: SERI::kStreamGood (1), kStreamReadWriteError (2), kStreamFormatError (3).
    std::int32_t status = 0;
};

// Reads the object (of the fuzz model, or any object of the machine) and the objects its
// references name from the bytes; answers the reader's status.
std::int32_t readObject(Format format, const std::uint8_t* data, std::size_t size, SERI::IComplexType& object);
// Reads a new document and the objects its references name from the bytes.
ReadResult readDocument(Format format, const std::uint8_t* data, std::size_t size);
// The document (of the fuzz model, or any object of the machine) and the objects its references
// name in the form.
std::string writeDocument(Format format, SERI::IComplexType& document);

// Whether the XMLENV form holds every string of the object as it is. The form escapes nothing, as
// the machine's files do (see CObj2XMLENVStreamer): a string that starts with white space or a
// double quote, or that holds "<", does not read back as written.
bool xmlenvHoldsEveryString(SERI::IComplexType& object);

// The target of an object reader: reads the input; what reads without a fault is used as the
// machine would use it, then written in the same form and read back, which must succeed and
// write the same bytes again (a document that the machine writes must read back). Documents that
// the machine would not write (isWritable), and strings that the XMLENV form cannot hold, are not
// written.
void fuzzObjectReader(Format format, const std::uint8_t* data, std::size_t size);

} // namespace kvdfuzz
