/*
 * Turns streamer calls into a list of strings and back, so tests can compare, edit or hand-write
 * serialised data as plain text. The writer puts a frame around each attribute and lets the
 * attribute call back with writeTo, which yields the value tokens and any nested frames. The
 * reader moves a cursor over the same list, checks each frame and calls readFrom in the same way.
 * The token text is the contract between the two, so a change to what one writes needs the
 * matching change in what the other parses. Errors go through fail(), and callers look at
 * getStatus() afterwards.
 */
#pragma once
// Support for the serialisation tests: a writer that records what it is given as a list of text
// tokens, a reader that reads such a list back (a small format with the framing rules of the XML
// dialect: optional attributes may be missing, a missing mandatory one is a format error, the end
// of the input a read/write error), a factory for test classes and a search of trace lines.
#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISimpleAttribute.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace seritest {

// Token forms:
//   "object <type> <id> <version>" <attributes> "end <type>"
//   "simple <name>" <value> "end <name>"     (a reader also takes "simple <name> alias=<variable>")
//   "complex <name> <type>" <attributes> "end <name>"      "complex <name> NULL"
//   "collection <name> <count>" <content> "end <name>"
//   "<kind> <value>", kind one of bool char uchar short ushort long ulong float double string bytes
//   "raw <text>"
using Tokens = std::vector<std::string>;

// A context that reports a chosen kind and otherwise forwards as the plain one does.
class KindContext : public SERI::CSContext {
public:
    explicit KindContext(int kind) : m_kind(kind) {}
    // Lets a test choose the kind that code under serialize() sees; TokenWriter uses 0 unless told
    // otherwise.
    int getKind() const override { return m_kind; }

private:
    int m_kind;
};

// Gives two lowercase digits per byte: 00, 7F and FF become "007fff". An empty array gives an
// empty string.
inline std::string hexOf(const BTI::CByteArray& bytes)
{
    std::string text;
    // Two digits and the terminating zero.
    char pair[3];
    for (std::uint16_t i = 0; i < bytes.getSize(); ++i) {
        // The leading zero matters, because readByteArray cuts the text into pairs; a lone "0"
        // would shift all that follows.
        std::snprintf(pair, sizeof pair, "%02x", bytes.getData()[i]);
        text += pair;
    }
    return text;
}

class TokenWriter : public SERI::IOutputStreamer {
public:
    // The reference list is borrowed: the writer hands it out through getReferences() and does not
    // delete it.
    explicit TokenWriter(ReferenceList* references = nullptr, int contextKind = 0)
        : m_references(references), m_context(contextKind)
    {
        // The context forwards to a streamer, so it must know this one before the first object is
        // written.
        m_context.setStreamer(this);
    }

    Tokens tokens;
    int endObjects = 0;
    // The writer breaks, as a typed writer that fails, when it is to write this token.
    std::size_t failAt = std::numeric_limits<std::size_t>::max();

    void endObject() override { ++endObjects; }
    SERI::ISerContext& getContext() override { return m_context; }
    // Positions count tokens, not bytes.
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(tokens.size()); }
    bool isGood() const override { return getStatus() == SERI::kStreamGood; }
    // Ignored, as the list is written by appending.
    void setCurrentPos(std::int32_t) override {}
    ReferenceList* getReferences() override { return m_references; }

    void flush() override {}
    // Stores the numeric code, so 'A' becomes "char 65" and a blank or control character cannot
    // disturb the token.
    void writeChar(char v) override { put("char " + std::to_string(static_cast<int>(v))); }
    void writeByteArray(const BTI::CByteArray& v) override { put("bytes " + hexOf(v)); }
    void writeBool(bool v) override { put(std::string("bool ") + (v ? "1" : "0")); }
    void writeUChar(unsigned char v) override { put("uchar " + std::to_string(v)); }
    // The text goes in unescaped. That works because the reader takes all that follows the first
    // space, so "string c d" gives back "c d" and "string " an empty string.
    void writeString(const std::string& v) override { put("string " + v); }
    // 17 significant digits are enough to restore any finite double exactly, and 9 are enough for
    // a float: 1.1f becomes "float 1.10000002".
    void writeDouble(double v) override { put("double " + format("%.17g", v)); }
    void writeFloat(float v) override { put("float " + format("%.9g", v)); }
    void writeLong(std::int32_t v) override { put("long " + std::to_string(v)); }
    void writeULong(std::uint32_t v) override { put("ulong " + std::to_string(v)); }
    void writeShort(std::int16_t v) override { put("short " + std::to_string(v)); }
    void writeUShort(std::uint16_t v) override { put("ushort " + std::to_string(v)); }
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override
    {
        // The explicit length keeps zero bytes inside the data.
        put("raw " + std::string(reinterpret_cast<const char*>(data), length));
    }

    void writeSimpleAttribute(SERI::ISimpleAttribute& a) override
    {
        // A mandatory attribute is written even when its value is the default; the reader would
        // report its absence as an error.
        if (!a.isMandatory() && a.isDefaultValue()) {
            return;
        }
        put(std::string("simple ") + a.getName());
        a.writeTo(*this);
        put(std::string("end ") + a.getName());
    }
    void writeComplexAttribute(SERI::CComplexAttribute& a) override
    {
        // A null member has no "end" token, and the reader relies on that by returning straight
        // after NULL.
        if (a.isNull()) {
            put(std::string("complex ") + a.getName() + " NULL");
            return;
        }
        put(std::string("complex ") + a.getName() + " " + a.getTypeName());
        a.writeTo(*this);
        put(std::string("end ") + a.getName());
    }
    void writeCollection(SERI::ICollectionAttribute& a) override
    {
        // The count goes ahead of the content, so that the reader can announce it to the attribute
        // before reading elements.
        put(std::string("collection ") + a.getName() + " " + std::to_string(a.getCount()));
        a.writeTo(*this);
        put(std::string("end ") + a.getName());
    }
    void writeComplexType(SERI::IComplexType& o) override
    {
        // Id comes before version, as in "object CEveryKind 42 3"; readComplexType extracts them
        // in this order.
        put(std::string("object ") + o.getName() + " " + std::to_string(o.getObjectId()) + " " +
            std::to_string(o.getVersion()));
        o.writeTo(*this);
        put(std::string("end ") + o.getName());
    }

private:
    static std::string format(const char* form, double v)
    {
        // The longest result of "%.17g" is about 24 characters, so 64 leaves ample room.
        char text[64];
        std::snprintf(text, sizeof text, form, v);
        return text;
    }
    void put(const std::string& token)
    {
        // With failAt 2, tokens 0 and 1 are stored and the third put fails. The list then stops
        // growing, so later puts fail as well.
        if (tokens.size() >= failAt) {
            fail(SERI::kStreamReadWriteError, nullptr);
            return;
        }
        tokens.push_back(token);
    }

    ReferenceList* m_references;
    KindContext m_context;
};

class TokenReader : public SERI::IInputStreamer {
public:
    // Takes its own copy of the tokens, so the caller's list may change or go away while reading.
    explicit TokenReader(Tokens input, ReferenceList* references = nullptr)
        : m_tokens(std::move(input)), m_references(references)
    {
        m_context.setStreamer(this);
    }

    int contexts = 0;
    int endObjects = 0;

    void endObject() override { ++endObjects; }
    // Counts calls, so a test can compare the number with endObjects and see whether each scope
    // opened was closed.
    SERI::ISerContext& getContext() override
    {
        ++contexts;
        return m_context;
    }
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(m_pos); }
    // False at the end of the input even without an error; use getStatus() to ask whether reading
    // succeeded.
    bool isGood() const override { return getStatus() == SERI::kStreamGood && m_pos < m_tokens.size(); }
    void setCurrentPos(std::int32_t position) override { m_pos = static_cast<std::size_t>(position); }
    ReferenceList* getReferences() override { return m_references; }

    void readChar(char& v) override { readNumber("char", v); }
    void readByteArray(BTI::CByteArray& v) override
    {
        std::string text;
        if (!take("bytes", text)) {
            return;
        }
        // Two digits make a byte: "007fff" has six characters and gives a size of 3.
        v.setSize(text.size() / 2);
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            v.getData()[i] = static_cast<std::uint8_t>(std::stoul(text.substr(2 * i, 2), nullptr, 16));
        }
    }
    void readFloat(float& v) override { readNumber("float", v); }
    void readUShort(std::uint16_t& v) override { readNumber("ushort", v); }
    void readULong(std::uint32_t& v) override { readNumber("ulong", v); }
    void readString(std::string& v) override { take("string", v); }
    void readShort(std::int16_t& v) override { readNumber("short", v); }
    void readLong(std::int32_t& v) override { readNumber("long", v); }
    void readDouble(double& v) override { readNumber("double", v); }
    void readUChar(unsigned char& v) override { readNumber("uchar", v); }
    void readBool(bool& v) override { readNumber("bool", v); }
    void readRaw(std::uint8_t* data, std::uint32_t length) override
    {
        std::string text;
        if (take("raw", text)) {
            // Copies the shorter of the two lengths; if the token is short, the rest of data keeps
            // its old content.
            std::memcpy(data, text.data(), std::min<std::size_t>(length, text.size()));
        }
    }

    void readSimpleAttribute(SERI::ISimpleAttribute& a) override
    {
        // The end of the input is an error even for an optional attribute, since at least the
        // enclosing "end" token should follow.
        if (m_pos >= m_tokens.size()) {
            fail(SERI::kStreamReadWriteError, a.getName());
            return;
        }
        // Looks at the token without consuming it. If an optional attribute is missing, the token
        // stays in place for the next one.
        Parsed p = parse(m_tokens[m_pos]);
        if (p.word != "simple" || p.name != a.getName()) {
            if (a.isMandatory()) {
                fail(SERI::kStreamFormatError, a.getName());
            }
            return; // an optional attribute that is not there
        }
        ++m_pos;
        if (p.rest.rfind("alias=", 0) == 0) {
            // A clone goes into the alias list because the attribute belongs to the caller and
            // need not outlive this call. release() passes ownership to the counted pointer.
            std::unique_ptr<SERI::ISimpleAttribute> clone = a.clone();
            clone->setAlias(p.rest.substr(6));
            getAliases().push_back(MMU::CGenericRcPtr<SERI::ISimpleAttribute>(clone.release()));
        }
        // An alias may stand without a value. The frame then closes at once, readFrom is skipped
        // and the member keeps what it had.
        if (!atEnd(a.getName())) {
            a.readFrom(*this);
        }
        expectEnd(a.getName());
    }
    void readComplexAttribute(SERI::CComplexAttribute& a) override
    {
        Parsed p;
        if (!start("complex", a.getName(), p)) {
            return;
        }
        if (p.rest == "NULL") {
            // An attribute that cannot be null, such as an embedded object, refuses here, and that
            // makes the input wrong.
            if (!a.setNull()) {
                fail(SERI::kStreamFormatError, a.getName());
            }
            return;
        }
        // Must come before readFrom, which needs an object to fill. The type name in the frame
        // says what to create.
        if (a.createObject(p.rest.c_str()) == nullptr) {
            fail(SERI::kStreamFormatError, a.getName());
            return;
        }
        a.readFrom(*this);
        expectEnd(a.getName());
    }
    void readCollection(SERI::ICollectionAttribute& a) override
    {
        Parsed p;
        if (!start("collection", a.getName(), p)) {
            return;
        }
        // Text that is not a number yields 0.
        a.setCount(static_cast<std::int32_t>(std::strtol(p.rest.c_str(), nullptr, 10)));
        a.readFrom(*this);
        expectEnd(a.getName());
    }
    void readComplexType(SERI::IComplexType& o) override
    {
        Parsed p;
        // The object already exists, so the type name in the token must equal its own; nothing is
        // created here.
        if (!start("object", o.getName(), p)) {
            return;
        }
        std::istringstream numbers(p.rest);
        unsigned id = 0;
        std::int32_t version = 0;
        // "42 3" gives id 42 and version 3; numbers that are missing stay 0.
        numbers >> id >> version;
        // Id and version are set before the members are read, so serialize() can already consult
        // them.
        o.setObjectId(static_cast<std::uint16_t>(id));
        o.setVersion(version);
        o.readFrom(*this);
        expectEnd(o.getName());
    }

private:
    struct Parsed {
        std::string word;
        std::string name;
        std::string rest;
    };
    // Splits at the first two spaces: "object CLeaf 5 17" becomes "object", "CLeaf" and "5 17".
    // Parts that are missing stay empty.
    static Parsed parse(const std::string& token)
    {
        Parsed p;
        std::size_t first = token.find(' ');
        p.word = token.substr(0, first);
        if (first == std::string::npos) {
            return p;
        }
        std::string tail = token.substr(first + 1);
        std::size_t second = tail.find(' ');
        p.name = tail.substr(0, second);
        p.rest = second == std::string::npos ? "" : tail.substr(second + 1);
        return p;
    }

    // Opens a frame. The cursor moves on a match alone, so after a failure it still points at the
    // offending token.
    bool start(const char* word, const std::string& name, Parsed& p)
    {
        if (m_pos >= m_tokens.size()) {
            fail(SERI::kStreamReadWriteError, name.c_str());
            return false;
        }
        p = parse(m_tokens[m_pos]);
        if (p.word != word || p.name != name) {
            fail(SERI::kStreamFormatError, name.c_str());
            return false;
        }
        ++m_pos;
        return true;
    }
    bool atEnd(const std::string& name) const { return m_pos < m_tokens.size() && m_tokens[m_pos] == "end " + name; }
    // Also catches content that nobody read: a leftover value stands where the "end" token should
    // be and gives a format error.
    void expectEnd(const std::string& name)
    {
        if (m_pos >= m_tokens.size()) {
            fail(SERI::kStreamReadWriteError, name.c_str());
        } else if (m_tokens[m_pos] != "end " + name) {
            fail(SERI::kStreamFormatError, name.c_str());
        } else {
            ++m_pos;
        }
    }
    bool take(const std::string& kind, std::string& text)
    {
        if (m_pos >= m_tokens.size()) {
            fail(SERI::kStreamReadWriteError, kind.c_str());
            return false;
        }
        const std::string& token = m_tokens[m_pos];
        // The kind must match with its space, so "long 12" is refused when a short is wanted. A
        // token shorter than the kind simply compares unequal.
        if (token.compare(0, kind.size() + 1, kind + " ") != 0) {
            fail(SERI::kStreamFormatError, kind.c_str());
            return false;
        }
        // Assigned on success alone, which is why a failed read leaves the caller's variable as it
        // was.
        text = token.substr(kind.size() + 1);
        ++m_pos;
        return true;
    }
    template <class T>
    void readNumber(const char* kind, T& v)
    {
        std::string text;
        if (!take(kind, text)) {
            return;
        }
        if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(std::strtod(text.c_str(), nullptr));
        } else {
            // Parsed as 64 bits, so 4294967295 arrives whole before the cast to the member's type.
            // The cast does no range check.
            v = static_cast<T>(std::strtoll(text.c_str(), nullptr, 10));
        }
    }

    Tokens m_tokens;
    // Index of the next unread token; equal to the size once all are read.
    std::size_t m_pos = 0;
    ReferenceList* m_references;
    SERI::CSContext m_context;
};

// Creates the test classes by name and counts what it made.
class TestFactory : public SERI::IComplexTypeFactory {
public:
    // Adding a name again replaces its creator.
    void add(const char* name, SERI::ComplexTypeCreator creator) { m_creators[name] = creator; }
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        auto found = m_creators.find(typeName);
        if (found == m_creators.end()) {
            // An unknown name gives null and is not counted.
            return nullptr;
        }
        ++created;
        return found->second();
    }
    int created = 0;

private:
    std::map<std::string, SERI::ComplexTypeCreator> m_creators;
};

// Whether one of the lines (of a trace, say) contains the text.
inline bool anyLineHas(const std::vector<std::string>& lines, const std::string& text)
{
    // An empty list gives false; an empty text is found in the first line.
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace seritest
