#pragma once
// The byte-level input under every stream, the counterpart of ITypedWriter: a reader reads back,
// with operations of the same types in the same order, what the writer of its own family wrote.
// Every typed read stores into its argument and returns the reader. Created by its user and
// passed by reference; used by one thread at a time.
#include <cstdint>
#include <string>

namespace BTI {

class CByteArray;
class CByteBlock;

class ITypedReader {
public:
    virtual ~ITypedReader() = default;

    // Position of the cursor from the start.
    virtual std::int32_t getCurrentPos() const = 0;
    // True while the reader has data and has met no error; the typed reads report nothing.
    virtual bool isOk() const = 0;

    virtual ITypedReader& readUChar(unsigned char& value) = 0;
    virtual ITypedReader& readByteArray(CByteArray& value) = 0;
    virtual ITypedReader& readUShort(std::uint16_t& value) = 0;
    virtual ITypedReader& readULong(std::uint32_t& value) = 0;
    virtual ITypedReader& readString(std::string& value) = 0;
    virtual ITypedReader& readShort(std::int16_t& value) = 0;
    virtual ITypedReader& readLong(std::int32_t& value) = 0;
    virtual ITypedReader& readFloat(float& value) = 0;
    virtual ITypedReader& readDouble(double& value) = 0;
    virtual ITypedReader& readChar(char& value) = 0;
    // Reads a signed 16-bit value; true when it is not 0. A failed read yields false.
    virtual ITypedReader& readBool(bool& value);

    // Fill at most length bytes; answer how many were read.
    virtual std::int32_t readBlock(char* buffer, std::int32_t length) = 0;
    virtual std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) = 0;
    // The unread bytes in place, for a reader of memory, so that a caller can walk them there and
    // then pass them with skipBytes; null (size 0) by default.
    virtual const std::uint8_t* viewBytes(std::int32_t& size) const;
    // Passes at most length bytes as readBytes would read them; answers how many. By default
    // they are read.
    virtual std::int32_t skipBytes(std::int32_t length);
    // The bytes from the cursor to the end, for a reader that knows its end (a file, a block of
    // memory), so that a caller can take them in one read of that size; -1 by default, for a
    // reader whose end is known only once it is met.
    virtual std::int32_t getBytesLeft() const;
    virtual void setCurrentPos(std::int32_t position) = 0;

    // Takes at most `length` bytes from the cursor on into `bytes`, which held nothing or is
    // replaced, and answers how many it took; the cursor stands behind them. A reader over a block
    // of its own may hand that block over whole (see CByteBlock), so that a long message is not
    // copied; it then has nothing more to read. This form reads and appends them block by block.
    virtual std::uint32_t takeBytes(CByteBlock& bytes, std::uint32_t length);

protected:
    ITypedReader() = default;
    ITypedReader(const ITypedReader&) = default;
    ITypedReader& operator=(const ITypedReader&) = default;
};

} // namespace BTI
