#pragma once
// Typed reader over a file found through the file-access service: a member of an archive
// ("container|member"), or a plain file looked for under the caller's folder, then as
// "PC_CARD\AppData\<name>", then under its name alone in the working folder. Text files and
// copied files are read into memory at once and the file is closed; binary files are read
// through a window while the file stays open. With the copy flag a file found under the
// caller's folder or the fall-back path is also written into the working folder under its own
// name, or into a folder of the working folder that the caller names, where the last look then
// goes too. Used by one thread; usually shared through a counted pointer by the text file input.
#include "framework/BTI/ITypedReader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SERI {

class CBufferedFileReader : public BTI::ITypedReader {
public:
    // The fixed place where files are looked for when the caller's folder lacks them.
    static constexpr const char* kFallbackFolder = "PC_CARD\\AppData\\";

    // Finds and opens the file; format 3 means the binary value form, anything else text. A file
    // that is not found (or cannot be read) leaves a reader that is not in order. Without an
    // installed file-access service the reader is a programming error (assertion).
    CBufferedFileReader(const std::string& fileName, const std::string& folder, std::int32_t format, bool copy);
    // As above, with the copy and the last place looked at in the folder copyFolder of the working
    // folder (made, with the folders above it, when a copy is written) instead of the working
    // folder itself; an empty copyFolder is the working folder. See NOTE 4 in the .cpp.
    CBufferedFileReader(const std::string& fileName, const std::string& folder, std::int32_t format, bool copy,
                        const std::string& copyFolder);
    ~CBufferedFileReader() override;

    CBufferedFileReader(const CBufferedFileReader&) = delete;
    CBufferedFileReader& operator=(const CBufferedFileReader&) = delete;

    // The file was found and the inner reader has data left.
    bool isOk() const override;
    // The path under which the plain file was found (as the caller's folder, the fall-back
    // folder or the working folder names it); empty for an archive member or a file not found.
    const std::string& getFoundPath() const { return m_foundPath; }
    // Every other operation goes to the inner reader; without one they read nothing and the
    // position is 0.
    std::int32_t getCurrentPos() const override;
    void setCurrentPos(std::int32_t position) override;
    ITypedReader& readUChar(unsigned char& value) override;
    ITypedReader& readByteArray(BTI::CByteArray& value) override;
    ITypedReader& readUShort(std::uint16_t& value) override;
    ITypedReader& readULong(std::uint32_t& value) override;
    ITypedReader& readString(std::string& value) override;
    ITypedReader& readShort(std::int16_t& value) override;
    ITypedReader& readLong(std::int32_t& value) override;
    ITypedReader& readFloat(float& value) override;
    ITypedReader& readDouble(double& value) override;
    ITypedReader& readChar(char& value) override;
    ITypedReader& readBool(bool& value) override;
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;
    std::int32_t getBytesLeft() const override;

private:
    std::unique_ptr<char[]> m_data;
    std::unique_ptr<BTI::ITypedReader> m_inner;
    std::string m_foundPath;
};

} // namespace SERI
