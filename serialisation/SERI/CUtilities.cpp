/*
 * Scans and writes the small XML-like text used by the streamers, and converts base64, strings and
 * paths and copies files. The scanning works one character at a time on a typed reader: skipSpace,
 * nextToken and readTagName sit at the bottom, and the tag, attribute and object readers are built
 * on them. Where a character belongs to the next step the reader is moved back, so the position is
 * state shared between the calls, and after a failure it is mostly left where the scan stopped.
 * The writers produce the forms that the readers accept. Failures are answered with false, often
 * with a trace line.
 */
#include "serialisation/SERI/CUtilities.h"

#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/CStreamingError.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace SERI {

namespace {

// Each of these ends a token and is a token by itself in nextToken. The hyphen is among them, so
// "a-b" comes as three tokens and cannot serve as an attribute name; readTagName does not use this
// set.
constexpr const char* kDelimiters = "<-/=>!?\"";
// The position of a character is its six-bit value; base64Value is the inverse and must be kept in
// step.
constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 76 characters are 19 groups of four and so hold 57 bytes, the 57 in the reserve of encodeBase64.
constexpr std::size_t kBase64LineLength = 76;
constexpr std::size_t kCopyChunk = 4096;

bool isSpace(char c)
{
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // above 127 may have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDelimiter(char c)
{
    // strchr also finds the closing zero of the list, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr(kDelimiters, c) != nullptr;
}

// Reads one character; false (c untouched) when no data is left.
bool readOne(BTI::ITypedReader& reader, char& c)
{
    if (!reader.isOk()) {
        return false;
    }
    reader.readChar(c);
    return true;
}

// Moves the reader back over the one character just read.
void giveBack(BTI::ITypedReader& reader)
{
    reader.setCurrentPos(reader.getCurrentPos() - 1);
}

// The first character that is not white space, consumed; false when the data ended first.
bool skipSpace(BTI::ITypedReader& reader, char& c)
{
    while (readOne(reader, c)) {
        if (!isSpace(c)) {
            return true;
        }
    }
    return false;
}

// Reads up to and including the first of the two marks; answers the mark read, '\0' at the end.
char skipToMark(BTI::ITypedReader& reader, char first, char second)
{
    char c = '\0';
    while (readOne(reader, c)) {
        if (c == first || c == second) {
            return c;
        }
    }
    return '\0';
}

// Answers -1 for a character outside the alphabet, '=' included; decodeBase64 deals with padding
// itself.
int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Leaves no half-decoded result behind, and answers false so that the decoder can return the call
// directly.
bool failBase64(const char* why, std::unique_ptr<std::uint8_t[]>& data, std::size_t& length)
{
    g_trace.line(TCSI::kTraceError, "CUtilities::decodeBase64: ", why);
    data.reset();
    length = 0;
    return false;
}

// Drops the result of fclose, which is good enough for a file that was read; copyFile closes its
// output by hand to see it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

// ---- Scanning ------------------------------------------------------------------------------

char CUtilities::skipWhitespace(BTI::ITypedReader& reader)
{
    char c = '\0';
    // A zero character in the data gives the same answer as the end of the data.
    return skipSpace(reader, c) ? c : '\0';
}

bool CUtilities::readCharIs(BTI::ITypedReader& reader, char expected)
{
    char c = '\0';
    // The character is consumed even when it differs; a caller that wants to try something else
    // must restore the position.
    return readOne(reader, c) && c == expected;
}

bool CUtilities::matchLiteral(BTI::ITypedReader& reader, const char* text)
{
    for (; *text != '\0'; ++text) {
        // Tested here as well as in readOne only to tell in the trace that the data ended, and
        // before which part of the text.
        if (!reader.isOk()) {
            g_trace.line(TCSI::kTraceError, "CUtilities::matchLiteral: text ends before ", text);
            return false;
        }
        if (!readCharIs(reader, *text)) {
            return false;
        }
    }
    return true;
}

bool CUtilities::nextToken(BTI::ITypedReader& reader, std::string& token)
{
    token.clear();
    char c = '\0';
    if (!skipSpace(reader, c)) {
        return false;
    }
    token += c;
    if (isDelimiter(c)) {
        return true;
    }
    while (readOne(reader, c)) {
        if (isDelimiter(c) || isSpace(c)) {
            // The ending character stays for the next call. In id="7" the first token is "id", the
            // next is "=", and the quote is left for readAttributeValue.
            giveBack(reader);
            break;
        }
        token += c;
    }
    return true;
}

bool CUtilities::readTagName(BTI::ITypedReader& reader, std::string& name)
{
    name.clear();
    char c = '\0';
    if (!skipSpace(reader, c)) {
        return false;
    }
    for (;;) {
        // The stop character is given back so that readAttributeList sees the '>' or '/' that ends
        // the tag. A stop right at the start gives an empty name and true.
        if (isSpace(c) || c == '>' || c == '/') {
            giveBack(reader);
            return true;
        }
        name += c;
        if (!readOne(reader, c)) {
            // The data ended before a stop character: the name may be cut short, so it counts as a
            // failure.
            return false;
        }
    }
}

bool CUtilities::readAttributeValue(BTI::ITypedReader& reader, std::string& value)
{
    value.clear();
    // Whatever stands before the first quote is passed over. The value ends at the same kind of
    // quote that opened it, so "it's" in double quotes keeps its apostrophe. Nothing is unescaped.
    const char mark = skipToMark(reader, '"', '\'');
    if (mark == '\0') {
        return false;
    }
    char c = '\0';
    while (readOne(reader, c)) {
        if (c == mark) {
            return true;
        }
        value += c;
    }
    return false;
}

bool CUtilities::readQuotedString(BTI::ITypedReader& reader, std::string& value)
{
    value.clear();
    if (skipToMark(reader, '"', '"') == '\0') {
        return false;
    }
    char c = '\0';
    while (readOne(reader, c)) {
        if (c == '"') {
            return true;
        }
        if (c == '\\' && !readOne(reader, c)) {
            g_trace.line(TCSI::kTraceError, "CUtilities::readQuotedString: text ends after a backslash");
            return false;
        }
        value += c;
    }
    return false;
}

bool CUtilities::skipComment(BTI::ITypedReader& reader)
{
    char c = '\0';
    if (!skipSpace(reader, c) || c != '<') {
        return false;
    }
    if (!readOne(reader, c)) {
        giveBack(reader);
        return false;
    }
    if (c != '!') {
        // Back over the '<' and the character after it, so that readStartTag, which calls this
        // first, finds the '<' of its tag again.
        reader.setCurrentPos(reader.getCurrentPos() - 2);
        return false;
    }
    // The character after "<!--" is skipped unseen, so "<!--->" is no complete comment.
    if (!matchLiteral(reader, "--") || !readOne(reader, c)) {
        return false;
    }
    while (readOne(reader, c)) {
        if (c != '-') {
            continue;
        }
        if (!readOne(reader, c)) {
            return false;
        }
        if (c != '-') {
            continue;
        }
        // Two hyphens must be followed at once by '>', so "<!-- a--b -->" is refused. Data must
        // also be left after the comment: one that ends the text answers false.
        if (readOne(reader, c) && c == '>' && reader.isOk()) {
            return true;
        }
        g_trace.line(TCSI::kTraceWarning, "-- not followed by >");
        g_trace.line(TCSI::kTraceWarning, "not a valid xml comment!!");
        return false;
    }
    return false;
}

bool CUtilities::readStartTag(BTI::ITypedReader& reader, const char* expected, AttributeList& attributes, bool& empty)
{
    // Besides comments this passes the white space before the tag, which is why the next line can
    // expect '<' at once.
    while (skipComment(reader)) {
    }
    std::string name;
    if (!readCharIs(reader, '<') || !readTagName(reader, name)) {
        return false;
    }
    // On a different name the reader stays behind that name; readObjectStart restores the position
    // itself.
    if (!BTI::equalsIgnoreCase(name.c_str(), expected)) {
        return false;
    }
    return readAttributeList(reader, attributes, empty);
}

bool CUtilities::readAttributeList(BTI::ITypedReader& reader, AttributeList& attributes, bool& empty)
{
    empty = false;
    std::string token;
    // Each round takes one attribute or the end of the tag. For ID="7"/> the first round stores ID
    // with 7, the second meets "/" and then ">", sets empty and answers true.
    while (nextToken(reader, token)) {
        if (token == ">") {
            return true;
        }
        if (token == "/") {
            // nextToken skips white space, so "/ >" is accepted too.
            if (nextToken(reader, token) && token == ">") {
                empty = true;
                return true;
            }
            g_trace.line(TCSI::kTraceError, "CUtilities::readAttributeList: / not followed by >");
            return false;
        }
        // Copied because token is reused for the "=". The name is kept in upper case, so "id" and
        // "ID" count as the same attribute and look-ups must use upper case.
        std::string name = token;
        toUpper(name);
        if (!nextToken(reader, token) || token != "=") {
            g_trace.line(TCSI::kTraceError, "CUtilities::readAttributeList: no = after attribute ", name.c_str());
            return false;
        }
        std::string value;
        if (!readAttributeValue(reader, value)) {
            // The data ended inside the value; the trace after the loop reports it.
            break;
        }
        // The list is not cleared here, so names the caller left in it count as repeated too. On
        // failure the attributes read so far stay in it.
        const bool repeated = std::any_of(attributes.begin(), attributes.end(),
                                          [&name](const auto& attribute) { return attribute.first == name; });
        if (repeated) {
            g_trace.line(TCSI::kTraceError, "CUtilities::readAttributeList: repeated attribute ", name.c_str());
            return false;
        }
        attributes.emplace_back(std::move(name), std::move(value));
    }
    g_trace.line(TCSI::kTraceError, "CUtilities::readAttributeList: text ends inside a tag");
    return false;
}

bool CUtilities::readEndTag(BTI::ITypedReader& reader, const char* name)
{
    // Sorts the failures: data that ended is a read error, a wrong character or name a format
    // error. Both are reported with the position reached, and the result is false either way.
    auto fail = [&reader, name](bool ended) {
        if (ended) {
            CStreamingError::reportReadWriteError(reader.getCurrentPos(), name);
        } else {
            CStreamingError::reportBadFormat(reader.getCurrentPos(), name);
        }
        return false;
    };
    std::string token;
    if (!nextToken(reader, token)) {
        return fail(true);
    }
    if (token != "<") {
        return fail(false);
    }
    char c = '\0';
    // Read as a plain character, so the '/' must follow '<' directly. Around the name white space
    // is allowed, since nextToken skips it.
    if (!readOne(reader, c)) {
        return fail(true);
    }
    if (c != '/') {
        return fail(false);
    }
    if (!nextToken(reader, token)) {
        return fail(true);
    }
    if (!BTI::equalsIgnoreCase(token.c_str(), name)) {
        return fail(false);
    }
    if (!nextToken(reader, token)) {
        return fail(true);
    }
    return token == ">" || fail(false);
}

bool CUtilities::readObjectStart(BTI::ITypedReader& reader, AttributeList& attributes, bool& empty)
{
    // The place to return to; it moves behind a leading "<?...?>" when a complete one is found.
    std::int32_t start = reader.getCurrentPos();
    char c = '\0';
    if (skipSpace(reader, c) && c == '<' && readCharIs(reader, '?')) {
        char previous = '\0';
        // previous is updated only after the test, so when the loop stops at "?>" it still holds
        // the '?'. If the data ends instead, previous and c are the same character and the test
        // below fails.
        while (readOne(reader, c) && !(previous == '?' && c == '>')) {
            previous = c;
        }
        if (previous == '?' && c == '>') {
            start = reader.getCurrentPos();
        }
    }
    // Undoes the look-ahead when there was no declaration, or an unfinished one.
    reader.setCurrentPos(start);
    if (readStartTag(reader, "OBJECT", attributes, empty)) {
        return true;
    }
    // After a failure the caller can try another element from here. A declaration that was passed
    // stays passed, and attributes already gathered are not removed.
    reader.setCurrentPos(start);
    return false;
}

bool CUtilities::readObjectEnd(BTI::ITypedReader& reader)
{
    return readEndTag(reader, "OBJECT");
}

// ---- Writing -------------------------------------------------------------------------------

void CUtilities::writeText(BTI::ITypedWriter& writer, const char* text)
{
    if (text == nullptr) {
        return;
    }
    writer.writeBlock(text, static_cast<std::int32_t>(std::strlen(text)));
    // A failed write is not reported from here; the caller has to ask the writer.
    static_cast<void>(writer.isOk());
}

void CUtilities::writeLineEnd(BTI::ITypedWriter& writer)
{
    writer.writeChar('\r');
    writer.writeChar('\n');
}

void CUtilities::writeEndTag(BTI::ITypedWriter& writer, const char* name)
{
    writeText(writer, "</");
    writeText(writer, name);
    writeText(writer, ">\r\n");
}

void CUtilities::writeIntAttribute(BTI::ITypedWriter& writer, const char* name, std::int32_t value)
{
    writeText(writer, " ");
    writeText(writer, name);
    writeText(writer, "=\"");
    // The quotes around the number are put by this method, before and after the call.
    writer.writeLong(value);
    writeText(writer, "\"");
}

void CUtilities::writeStringAttribute(BTI::ITypedWriter& writer, const char* name, const std::string& value)
{
    writeText(writer, " ");
    writeText(writer, name);
    // No quotes are added here, unlike in writeIntAttribute; what surrounds the value is left to
    // the writer's writeString.
    writeText(writer, "=");
    writer.writeString(value);
}

bool CUtilities::writeQuotedString(const std::string& value, BTI::ITypedWriter& writer)
{
    if (writer.isOk()) {
        writer.writeChar('"');
    }
    for (char c : value) {
        if (!writer.isOk()) {
            break;
        }
        // Quote and backslash get a backslash in front, so a"b is stored as "a\"b" and
        // readQuotedString gives back the same text.
        if (c == '"' || c == '\\') {
            writer.writeChar('\\');
        }
        writer.writeChar(c);
    }
    if (writer.isOk()) {
        writer.writeChar('"');
    }
    return writer.isOk();
}

// ---- Conversions ---------------------------------------------------------------------------

void CUtilities::encodeBase64(const std::uint8_t* data, std::size_t length, std::string& text)
{
    // Null is accepted only for an empty block, which gives an empty text.
    TCSI_ASSERT(data != nullptr || length == 0);
    text.clear();
    // Four characters for three bytes, two for each line break, four for a last partial group. For
    // 58 bytes that is 76 + 2 + 4 = 82, exactly the 80 characters and one break produced.
    text.reserve(length / 3 * 4 + length / 57 * 2 + 4);
    std::size_t lineLength = 0;
    auto put = [&text, &lineLength](char c) {
        // The break is put before the 77th character and not after the 76th, so the text does not
        // end in a line break: 57 bytes give one line of 76 and nothing more.
        if (lineLength == kBase64LineLength) {
            text += "\r\n";
            lineLength = 0;
        }
        text += c;
        ++lineLength;
    };
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t count = std::min<std::size_t>(3, length - i);
        // Three bytes fill the low 24 bits from the top; bytes missing from the last group stay
        // zero.
        std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
        if (count > 1) {
            group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        }
        if (count > 2) {
            group |= data[i + 2];
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // count bytes need count + 1 letters, the rest is padding. The single byte 0x4D gives
            // the values 19 and 16, so the text is "TQ==".
            put(k <= count ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
}

bool CUtilities::decodeBase64(const std::string& text, std::unique_ptr<std::uint8_t[]>& data, std::size_t& length)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int counted = 0;
    int pads = 0;
    for (char character : text) {
        const auto c = static_cast<unsigned char>(character);
        // Bytes of 128 and above fail the decoding, while other characters outside the alphabet,
        // such as line breaks, are skipped further down.
        if (c >= 128) {
            return failBase64("character of 128 or above", data, length);
        }
        int value = base64Value(c);
        if (c == '=') {
            // Padding counts as six zero bits, so the group still fills up to four; the surplus
            // bytes are cut off at the end.
            value = 0;
            if (++pads > 2) {
                return failBase64("too much padding", data, length);
            }
        } else if (value < 0) {
            continue;
        } else if (pads > 0) {
            // Only more padding or skipped characters may follow a '='.
            return failBase64("data after padding", data, length);
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        // For "TQ==" the values 19, 16, 0, 0 make 0x4D0000, so the bytes 4D, 00, 00 are stored;
        // two pads then leave a length of 1.
        if (++counted == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            counted = 0;
        }
    }
    if (counted != 0) {
        return failBase64("incomplete group", data, length);
    }
    // Cannot wrap below zero: there are at most two pads, and with no group left open a pad
    // belongs to a stored group of three bytes.
    length = bytes.size() - static_cast<std::size_t>(pads);
    data.reset();
    // An empty result is a success with a null pointer and length 0, so callers must test the
    // return value and not the pointer.
    if (length > 0) {
        data = std::make_unique<std::uint8_t[]>(length);
        std::memcpy(data.get(), bytes.data(), length);
    }
    return true;
}

void CUtilities::toUpper(std::string& text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

void CUtilities::toLower(std::string& text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

bool CUtilities::endsWithIgnoreCase(const std::string& text, const std::string& suffix)
{
    // Also keeps the subtraction of the unsigned sizes below from wrapping.
    if (suffix.size() > text.size()) {
        return false;
    }
    return BTI::equalsIgnoreCase(text.c_str() + (text.size() - suffix.size()), suffix.c_str());
}

bool CUtilities::split(const std::string& text, const std::string& separator, std::vector<std::string>& pieces)
{
    // Without a separator in the text nothing is added to pieces, not even the whole text. An
    // empty separator is refused because find would match it at each position and the loop would
    // not advance.
    if (separator.empty() || text.find(separator) == std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // An empty piece at the end is dropped, one at the start or in the middle is kept: with ";" as
    // separator "a;b;" gives a and b, while ";a" gives an empty piece and a.
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    // Counts the whole list, which is not cleared here. Starting from an empty list, "a;" adds one
    // piece and still answers false.
    return pieces.size() > 1;
}

bool CUtilities::hasParentComponent(const std::string& path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        // Both kinds of slash separate components, whatever the platform.
        const std::size_t end = path.find_first_of("/\\", start);
        const std::size_t stop = end == std::string::npos ? path.size() : end;
        // Compares a whole component, so "a/../b" is caught but "a..b" and "..." are not. After a
        // closing slash start equals the size, which compare allows, and the empty component does
        // not match.
        if (path.compare(start, stop - start, "..") == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

bool CUtilities::copyFile(const std::string& source, const std::string& destination)
{
    if (hasParentComponent(source) || hasParentComponent(destination)) {
        g_trace.line(TCSI::kTraceError, "CUtilities::copyFile: refused path with ..: ", source.c_str(), " -> ",
                     destination.c_str());
        return false;
    }
    // The source is opened first, so a missing source does not empty an existing destination.
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in) {
        g_trace.line(TCSI::kTraceError, "CUtilities::copyFile: cannot open ", source.c_str());
        return false;
    }
    FilePtr out(std::fopen(destination.c_str(), "wb"));
    if (!out) {
        g_trace.line(TCSI::kTraceError, "CUtilities::copyFile: cannot create ", destination.c_str());
        return false;
    }
    char chunk[kCopyChunk];
    bool good = true;
    for (;;) {
        const std::size_t read = std::fread(chunk, 1, sizeof chunk, in.get());
        if (read > 0 && std::fwrite(chunk, 1, read, out.get()) != read) {
            good = false;
            break;
        }
        if (read < sizeof chunk) {
            // A short read means either the end of the file or an error, and ferror tells which.
            good = std::ferror(in.get()) == 0;
            break;
        }
    }
    // The close stands first so that it runs even after a failure. It writes out what is still
    // buffered, so its result decides too; release keeps FileCloser from closing the file a second
    // time.
    good = std::fclose(out.release()) == 0 && good;
    if (!good) {
        g_trace.line(TCSI::kTraceError, "CUtilities::copyFile: copy failed ", source.c_str(), " -> ",
                     destination.c_str());
        // Done after the close. An existing file of that name was already emptied when it was
        // opened, so a failed copy leaves no file there.
        std::remove(destination.c_str());
    }
    return good;
}

namespace {

// The size of the file behind the reader, which is left at its start; -1 when it cannot be told.
std::int64_t sizeOf(FSAI::IReader& in)
{
    in.seek(0, SEEK_END);
    const std::int64_t size = in.tell();
    in.seek(0, SEEK_SET);
    // The seeks are judged by the position they lead to: unless it is back at 0, the copy would
    // not begin at the start of the file.
    return in.tell() == 0 ? size : -1;
}

} // namespace

bool CUtilities::copyMachineFile(const std::string& source, const std::string& destination)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return false;
    }
    std::unique_ptr<FSAI::IReader> in = files->createReader(0, source);
    if (in == nullptr || !in->isOk()) {
        return false;
    }
    // Measured before copying as the yardstick for the count of bytes at the end.
    const std::int64_t size = sizeOf(*in);
    if (size < 0) {
        return false;
    }
    bool good = true;
    {
        // The writer lives only in this block, so it is gone before deleteFile is called on the
        // same file.
        std::unique_ptr<FSAI::IWriter> out = files->createWriter(0, destination, true);
        if (out == nullptr || !out->isOk()) {
            return false;
        }
        char chunk[kCopyChunk];
        std::int64_t copied = 0;
        for (;;) {
            const std::uint32_t read = in->read(chunk, kCopyChunk);
            // A read of 0 skips the write. It comes up when the size is a multiple of the chunk:
            // 8192 bytes take two full reads and an empty one, which ends the loop.
            if (read > 0 && out->write(chunk, read) != read) {
                good = false;
                break;
            }
            // A file of 10000 bytes is read as 4096, 4096 and 1808; the short third read ends the
            // loop with copied at 10000, which must equal size.
            copied += read;
            if (read < kCopyChunk) {
                break;
            }
        }
        // A read that stopped early looks like the end of the file: the count tells them apart.
        good = good && copied == size && out->isOk();
    }
    if (!good) {
        // Removes the partial copy, so that a file cut short is not taken for a whole one.
        files->deleteFile(destination);
    }
    return good;
}

} // namespace SERI

// NOTE 1: The machine's test took the first occurrence of the suffix and compared where it
// ended, so "scripts.xml.xml" or "xml/a.xml" did not end in "xml". This one compares the end.
//
// NOTE 2: Until the file-access layer takes over, the paths are host paths. Paths from outside
// (scripts, the PC link) must not leave their folder, so any ".." component is refused here.
