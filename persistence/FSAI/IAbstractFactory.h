#pragma once
// The one door through which the machine's components reach files: readers, writers and folder
// enumerators for files named by machine paths ("V:\...", "PC_CARD\...", or relative to the
// working folder), folders, deletion, moving and the free space. One factory per process,
// installed by the start-up before any component reads a file and deleted by its tear-down.
// Thread: any; the readers, writers and enumerators belong to their callers.
// The installed factory is kept in this header, so that the core's file users reach it without
// linking the persistence library.
#include "framework/MMU/CRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace FSAI {

class IFileEnumerator;
class IReader;
class IWriter;

class IAbstractFactory {
public:
    virtual ~IAbstractFactory() = default;

    // Creates the folder; its parent must exist. False when it exists already or fails.
    virtual bool createDirectory(const std::string& path) = 0;
    // Removes an empty folder.
    virtual bool removeDirectory(const std::string& path) = 0;
    // Whether anything matches the path: a path without wildcards names a file or folder, a
    // pattern ("*", "?" in the last part) answers whether any entry matches.
    virtual bool exists(const std::string& path) = 0;
    // Deletes a file (not a folder); false when there is none.
    virtual bool deleteFile(const std::string& path) = 0;
    // Moves or renames a file or folder; never replaces what is at the target.
    virtual bool moveFile(const std::string& fromPath, const std::string& toPath) = 0;
    // Renames a file over the target in one step: a file there is replaced, never left half
    // written. False when it fails; both files are then as they were.
    virtual bool replaceFile(const std::string& fromPath, const std::string& toPath) = 0;
    virtual void getBootloaderVersion(std::string& text) { text = "Undefined Bootloader Version"; }
    // The bytes free to the caller on the medium that holds the working folder; 0 when it cannot
    // be told. The medium (0: the internal storage) has no meaning on this host.
    virtual std::uint64_t getFreeSpace(std::int32_t medium) = 0;
    virtual void getId(std::string& text) { text = "No Id"; }
    // The size in bytes of that medium; 0 when it cannot be told.
    virtual std::uint64_t getTotalSpace(std::int32_t medium) = 0;
    // A new enumerator of the entries that match the pattern; never empty.
    virtual void createEnumerator(MMU::CRcPtr<IFileEnumerator>& result, const std::string& pattern) = 0;
    // A new reader, opened for binary reading; never null, not in order when the file could not
    // be opened. The medium has no meaning on this host.
    virtual std::unique_ptr<IReader> createReader(std::int32_t medium, const std::string& path) = 0;
    // A new writer: with truncate set the file is created or emptied; otherwise an existing file
    // is opened for update at position 0 (the bytes not overwritten stay) and created only when
    // that fails. Never null, not in order when no file could be opened.
    virtual std::unique_ptr<IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) = 0;

    // Replaces every backslash by a slash.
    static void toForwardSlashes(std::string& text)
    {
        for (char& c : text) {
            if (c == '\\') {
                c = '/';
            }
        }
    }

    // The installed factory, or null.
    static IAbstractFactory* getInstance() { return s_factory.load(); }
    // Takes ownership; a second factory while one is installed is a fatal error.
    static void setInstance(IAbstractFactory* factory)
    {
        TCSI_ASSERT(s_factory.load() == nullptr);
        s_factory.store(factory);
    }
    // Deletes the installed factory and forgets it; nothing when none is installed.
    static void deleteInstance() { delete s_factory.exchange(nullptr); }

private:
    static inline std::atomic<IAbstractFactory*> s_factory{nullptr};
};

// Short form of IAbstractFactory::toForwardSlashes.
inline void normalizePath(std::string& path)
{
    IAbstractFactory::toForwardSlashes(path);
}

} // namespace FSAI
