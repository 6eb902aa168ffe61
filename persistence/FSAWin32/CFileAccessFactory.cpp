#include "persistence/FSAWin32/CFileAccessFactory.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "platform/MachineRoot.h"

#include <cstdio>
#include <filesystem>

namespace FSAWin32 {

TCSI::CTraceObservable g_trace("FSAWin32");

namespace {

void traceRefused(const std::string& path)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
            ->writeCString("path refused: ")
            .writeString(path);
    }
}

// A host file behind both interfaces' shape; not in order when no file is open.
class CHostFile {
public:
    CHostFile(const std::string& hostPath, const char* mode)
    {
        if (!hostPath.empty()) {
            m_file = std::fopen(hostPath.c_str(), mode);
        }
        m_ok = m_file != nullptr;
    }
    ~CHostFile()
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    CHostFile(const CHostFile&) = delete;
    CHostFile& operator=(const CHostFile&) = delete;

    static std::unique_ptr<CHostFile> openForUpdate(const std::string& hostPath)
    {
        auto file = std::make_unique<CHostFile>(hostPath, "r+b");
        if (!file->m_ok) {
            file = std::make_unique<CHostFile>(hostPath, "w+b");
        }
        return file;
    }

    bool isOk() const { return m_ok; }
    std::int32_t getPosition()
    {
        if (m_file == nullptr) {
            m_ok = false;
            return 0;
        }
        long position = std::ftell(m_file);
        if (position < 0) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::int32_t>(position);
    }
    void seek(std::int32_t offset, std::int32_t origin)
    {
        int whence = origin == 2 ? SEEK_END : origin == 1 ? SEEK_CUR : SEEK_SET;
        m_ok = m_file != nullptr && std::fseek(m_file, offset, whence) == 0;
    }
    std::uint32_t read(void* buffer, std::uint32_t length)
    {
        TCSI_ASSERT(buffer != nullptr);
        if (m_file == nullptr) {
            m_ok = false;
            return 0;
        }
        std::size_t count = std::fread(buffer, 1, length, m_file);
        m_ok = std::ferror(m_file) == 0 && std::feof(m_file) == 0;
        return static_cast<std::uint32_t>(count);
    }
    void write(const void* data, std::uint32_t length)
    {
        m_ok = m_file != nullptr && std::fwrite(data, 1, length, m_file) == length;
    }

private:
    std::FILE* m_file = nullptr;
    bool m_ok = false;
};

class CFileReader : public FSAI::IReader {
public:
    explicit CFileReader(std::unique_ptr<CHostFile> file) : m_file(std::move(file)) {}
    std::int32_t getPosition() override { return m_file->getPosition(); }
    bool isOk() const override { return m_file->isOk(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override { return m_file->read(buffer, length); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_file->seek(offset, origin); }

private:
    std::unique_ptr<CHostFile> m_file;
};

class CFileWriter : public FSAI::IWriter {
public:
    explicit CFileWriter(std::unique_ptr<CHostFile> file) : m_file(std::move(file)) {}
    std::int32_t getPosition() override { return m_file->getPosition(); }
    bool isOk() const override { return m_file->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_file->seek(offset, origin); }
    void write(const void* data, std::uint32_t length) override { m_file->write(data, length); }

private:
    std::unique_ptr<CHostFile> m_file;
};

std::string hostPathOf(const std::string& path)
{
    std::string host;
    if (!mapMachinePath(path, host)) {
        traceRefused(path);
    }
    return host;
}

} // namespace

CFileAccessFactory::CFileAccessFactory()
{
    std::string work = platform::machinePath(platform::kWorkFolder);
    if (!work.empty()) {
        std::error_code error;
        std::filesystem::create_directories(work, error);
    }
}

std::unique_ptr<FSAI::IReader> CFileAccessFactory::createReader(int, const std::string& path)
{
    return std::make_unique<CFileReader>(std::make_unique<CHostFile>(hostPathOf(path), "rb"));
}

std::unique_ptr<FSAI::IWriter> CFileAccessFactory::createWriter(int, const std::string& path, bool empty)
{
    std::string host = hostPathOf(path);
    if (empty) {
        return std::make_unique<CFileWriter>(std::make_unique<CHostFile>(host, "wb"));
    }
    return std::make_unique<CFileWriter>(CHostFile::openForUpdate(host));
}

void CFileAccessFactory::deleteFile(const std::string& path)
{
    std::string host = hostPathOf(path);
    if (!host.empty()) {
        std::error_code error;
        std::filesystem::remove(host, error);
    }
}

void CFileAccessFactory::renameFile(const std::string& oldPath, const std::string& newPath)
{
    std::string from = hostPathOf(oldPath);
    std::string to = hostPathOf(newPath);
    std::error_code error;
    if (from.empty() || to.empty() || std::filesystem::exists(to, error)) {
        return;
    }
    std::filesystem::rename(from, to, error);
}

} // namespace FSAWin32
