#pragma once
// The file system as the machine's components see it: readers and writers for files named by
// machine paths ("V:\...", "PC_CARD\...", or relative to the working folder), deletion and
// renaming. One factory per process, installed by the start-up and deleted by its tear-down.
// Thread: any; the readers and writers belong to their callers.
#include <memory>
#include <string>

namespace FSAI {

class IReader;
class IWriter;

class IAbstractFactory {
public:
    virtual ~IAbstractFactory() = default;

    // A new reader (opened for binary reading); the location flag tells whether the path was
    // built from a caller's folder (1) or is a fall-back place (0).
    virtual std::unique_ptr<IReader> createReader(int location, const std::string& path) = 0;
    // A new writer: with empty set the file is created or emptied; otherwise an existing file is
    // opened for update at position 0 and created only when that fails.
    virtual std::unique_ptr<IWriter> createWriter(int location, const std::string& path, bool empty) = 0;
    // A missing file is no error.
    virtual void deleteFile(const std::string& path) = 0;
    // The target must not exist.
    virtual void renameFile(const std::string& oldPath, const std::string& newPath) = 0;

    // The installed factory, or null.
    static IAbstractFactory* getInstance();
    // Takes ownership; a second factory while one is installed is a fatal error.
    static void setInstance(IAbstractFactory* factory);
    // Deletes the installed factory and forgets it; nothing when none is installed.
    static void deleteInstance();
};

// Replaces every backslash by a slash.
void normalizePath(std::string& path);

} // namespace FSAI
