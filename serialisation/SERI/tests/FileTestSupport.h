/*
 * Lets tests run real file access inside a throwaway directory tree and see which files were asked
 * for. The fixture creates the tree, makes it the machine root and installs a factory that
 * forwards its calls to the host implementation. That factory notes reader and writer requests in
 * the log of the fixture, and wraps each writer so that its write calls are counted in the same
 * log. A derived fixture with its own SetUp or TearDown has to call the ones here, or the root and
 * the factory are not set up or removed.
 */
#pragma once
// Support for the tests that reach files: a fresh temporary machine root with its folders, and
// the host's file-access factory installed behind a recorder that notes every reader and writer
// asked for (location flag and machine path) and counts the writes that reach a file.
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace seritest {

struct FileRequest {
    int location;
    std::string path;
    bool writer;
    // Comparison and the output operator below let a test compare whole request lists and get
    // readable failures such as "reader(1, path)".
    bool operator==(const FileRequest& other) const
    {
        return location == other.location && path == other.path && writer == other.writer;
    }
};

inline std::ostream& operator<<(std::ostream& out, const FileRequest& request)
{
    return out << (request.writer ? "writer(" : "reader(") << request.location << ", " << request.path << ")";
}

// What the recorder saw; lives in the fixture, so that it outlives the installed factory's use.
struct FileLog {
    std::vector<FileRequest> requests;
    // Counts calls, not bytes, over all writers created through the factory.
    int writes = 0;
};

class CountingWriter : public FSAI::IWriter {
public:
    CountingWriter(std::unique_ptr<FSAI::IWriter> inner, FileLog& log) : m_inner(std::move(inner)), m_log(log) {}
    std::int32_t tell() override { return m_inner->tell(); }
    bool isOk() const override { return m_inner->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_inner->seek(offset, origin); }
    std::uint32_t write(const void* data, std::uint32_t length) override
    {
        // Counted before forwarding, so a write that the inner writer fails to carry out is
        // included.
        ++m_log.writes;
        return m_inner->write(data, length);
    }

private:
    std::unique_ptr<FSAI::IWriter> m_inner;
    // Held by reference: the log must outlive the writer.
    FileLog& m_log;
};

class RecordingFactory : public FSAI::IAbstractFactory {
public:
    explicit RecordingFactory(FileLog& log) : m_log(log) {}
    std::unique_ptr<FSAI::IReader> createReader(std::int32_t location, const std::string& path) override
    {
        // Noted before the host is asked, so requests for files that do not exist appear as well.
        m_log.requests.push_back({location, path, false});
        return m_host.createReader(location, path);
    }
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t location, const std::string& path, bool empty) override
    {
        // The flag for emptying the file is passed on but not recorded.
        m_log.requests.push_back({location, path, true});
        return std::make_unique<CountingWriter>(m_host.createWriter(location, path, empty), m_log);
    }
    // From here on calls are forwarded without leaving a trace in the log.
    bool createDirectory(const std::string& path) override { return m_host.createDirectory(path); }
    bool removeDirectory(const std::string& path) override { return m_host.removeDirectory(path); }
    bool exists(const std::string& path) override { return m_host.exists(path); }
    bool deleteFile(const std::string& path) override { return m_host.deleteFile(path); }
    bool moveFile(const std::string& from, const std::string& to) override { return m_host.moveFile(from, to); }
    bool replaceFile(const std::string& from, const std::string& to) override { return m_host.replaceFile(from, to); }
    std::uint64_t getFreeSpace(std::int32_t medium) override { return m_host.getFreeSpace(medium); }
    std::uint64_t getTotalSpace(std::int32_t medium) override { return m_host.getTotalSpace(medium); }
    void createEnumerator(MMU::CRcPtr<FSAI::IFileEnumerator>& result, const std::string& pattern) override
    {
        m_host.createEnumerator(result, pattern);
    }

private:
    FSAWin32::CFileAccessFactory m_host;
    FileLog& m_log;
};

// A fresh machine root with the recording factory installed.
class MachineRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the name of the new directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-seri-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            std::filesystem::create_directories(m_root / folder);
        }
        // The root is set before the factory is created, so no access through it can use an
        // earlier root.
        platform::setMachineRoot(m_root.string());
        FSAI::IAbstractFactory::setInstance(new RecordingFactory(log));
    }
    void TearDown() override
    {
        // The factory goes first, while the root and its files still exist; the directory is
        // deleted last.
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        // The overload with an error code does not throw if something cannot be removed.
        std::filesystem::remove_all(m_root, error);
    }

    // Host files by their path below the root ("V/Settings/Config.xml").
    void putFile(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // when the function returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string fileText(const std::string& relative) const
    {
        // A missing file gives an empty string, just like an empty file; use hasFile to tell them
        // apart.
        std::ifstream file(m_root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bool hasFile(const std::string& relative) const { return std::filesystem::exists(m_root / relative); }

    FileLog log;
    std::filesystem::path m_root;
};

} // namespace seritest
