#pragma once
// Stateless text helpers shared by the text streamers: the character scanner under the XML
// readers (tags, element attributes, comments, quoted values) working on a typed reader, the
// writer pieces of the XML writers, the quoted-string and Base64 forms of the text value form,
// splitting at a separator, case conversion, a suffix test for file extensions and a file copy.
// No state; callable from any thread with its own reader and writer.
//
// Scanning functions use four operations of the typed reader: readChar (one character),
// isOk (data left), getCurrentPos and setCurrentPos. Input that does not have the expected
// form never stops the program: the scan answers false (with an error trace where the caller
// cannot tell why), and the callers report a format error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BTI {
class ITypedReader;
class ITypedWriter;
} // namespace BTI

namespace SERI {

class CUtilities {
public:
    // (name, value) pairs in document order; names in upper case, looked up by exact name.
    using AttributeList = std::vector<std::pair<std::string, std::string>>;

    CUtilities() = delete;

    // ---- Scanning ------------------------------------------------------------------------------

    // Reads characters while data is left and they are white space; answers the first other
    // character, which is consumed, or '\0' when the data ended first.
    static char skipWhitespace(BTI::ITypedReader& reader);
    // Reads one character and tells whether it is expected; false at the end of data.
    static bool readCharIs(BTI::ITypedReader& reader, char expected);
    // Reads one character per character of text; false at the first difference and when the
    // data ends in the middle (traced at level Error).
    static bool matchLiteral(BTI::ITypedReader& reader, const char* text);
    // Skips white space, then: a delimiter of "<-/=>!?\"" is a token of its own; otherwise the
    // characters up to the next delimiter or white space, which is given back. True when a token
    // was read (token is emptied first).
    static bool nextToken(BTI::ITypedReader& reader, std::string& token);
    // Skips white space, then takes the characters up to white space, ">" or "/" (given back).
    // False when the data ends inside the name.
    static bool readTagName(BTI::ITypedReader& reader, std::string& name);
    // Reads up to the first double quote or apostrophe, then takes everything up to the same
    // mark again (no escapes). False when no closing mark comes.
    static bool readAttributeValue(BTI::ITypedReader& reader, std::string& value);
    // Reads up to the first double quote, then takes characters up to the next double quote that
    // no backslash precedes; a backslash makes the next character literal and is dropped. False
    // (value partly filled) when no closing quote comes or the text ends right after a backslash.
    static bool readQuotedString(BTI::ITypedReader& reader, std::string& value);
    // Skips one "<!-- ... -->" comment after white space. When there is none, the reader is left
    // at the "<" that is not a comment, or after the one non-white character read. True when a
    // comment was skipped. A comment whose "--" is not followed by ">", or that ends exactly at
    // the end of the data, is traced and not skipped.
    static bool skipComment(BTI::ITypedReader& reader);
    // Skips comments, then reads "<", a tag name equal to expected (letter case ignored) and the
    // tag's attributes. False when the tag is not there or is malformed.
    static bool readStartTag(BTI::ITypedReader& reader, const char* expected, AttributeList& attributes, bool& empty);
    // Reads attributes (name, "=", quoted value) up to ">" or "/>" (then empty is set). False at
    // the end of data before the tag ends, for an attribute name without "=" and for a name
    // given twice (each traced at level Error).
    static bool readAttributeList(BTI::ITypedReader& reader, AttributeList& attributes, bool& empty);
    // Reads "<", "/", the name (letter case ignored) and ">". A failure is reported as a
    // streaming error (format, or read/write when the data ended) at the reader's position.
    static bool readEndTag(BTI::ITypedReader& reader, const char* name);
    // Skips an optional "<?...?>" declaration, then reads the start tag "OBJECT"; when the tag is
    // not there, the reader goes back to the position after the declaration.
    static bool readObjectStart(BTI::ITypedReader& reader, AttributeList& attributes, bool& empty);
    // Reads the end tag "</OBJECT>".
    static bool readObjectEnd(BTI::ITypedReader& reader);

    // ---- Writing -------------------------------------------------------------------------------

    // The characters as one raw block; a null text writes nothing.
    static void writeText(BTI::ITypedWriter& writer, const char* text);
    // CR and LF, each as one character.
    static void writeLineEnd(BTI::ITypedWriter& writer);
    // "</", name, ">" CR LF.
    static void writeEndTag(BTI::ITypedWriter& writer, const char* name);
    // A space, name, "=\"", the value through the writer's writeLong, "\"".
    static void writeIntAttribute(BTI::ITypedWriter& writer, const char* name, std::int32_t value);
    // A space, name, "=", the value through the writer's writeString (which quotes it).
    static void writeStringAttribute(BTI::ITypedWriter& writer, const char* name, const std::string& value);
    // The text value form of a string: a double quote, the characters with a backslash before
    // each double quote and backslash, a double quote. Stops early when the writer fails; answers
    // whether the writer is in order.
    static bool writeQuotedString(const std::string& value, BTI::ITypedWriter& writer);

    // ---- Conversions ---------------------------------------------------------------------------

    // Base64 (RFC 2045 alphabet, "=" padding) of length bytes, with CR LF after every 76
    // characters (none after the last). data may be null only when length is 0.
    static void encodeBase64(const std::uint8_t* data, std::size_t length, std::string& text);
    // Decodes Base64; characters below 128 outside the alphabet (line ends, blanks, quotes) are
    // skipped. False (traced, data null, length 0) for a character of 128 or above, a group left
    // incomplete, or padding that is not at the end. On success data holds the bytes (null when
    // there are none).
    static bool decodeBase64(const std::string& text, std::unique_ptr<std::uint8_t[]>& data, std::size_t& length);

    // In place, with the C library's case functions ("C" locale).
    static void toUpper(std::string& text);
    static void toLower(std::string& text);
    // True when text ends with suffix, letter case ignored (see NOTE 1 in the .cpp).
    static bool endsWithIgnoreCase(const std::string& text, const std::string& suffix);
    // When separator occurs in text: appends each piece before a separator (empty ones too) and
    // the rest after the last separator when it is not empty, and answers whether pieces now
    // holds more than one string. Otherwise pieces is unchanged and the answer is false.
    static bool split(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);
    // True when a component of the path, between "/" or "\" separators, is "..".
    static bool hasParentComponent(const std::string& path);
    // Copies a host file in chunks of 4096 bytes. Paths with a ".." component are refused (see
    // NOTE 2). False, traced, when a file cannot be opened or read or written in full; a
    // destination left incomplete is removed.
    static bool copyFile(const std::string& source, const std::string& destination);
    // Copies a file from one machine path to another through the file-access service, in chunks
    // of 4096 bytes, creating or emptying the destination. The service refuses paths that leave
    // the machine root. False, without a trace of its own, when there is no file-access service,
    // a file does not open, or fewer bytes were read or written than the source holds; a
    // destination left incomplete is removed.
    static bool copyMachineFile(const std::string& source, const std::string& destination);
};

} // namespace SERI
