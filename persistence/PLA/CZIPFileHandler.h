#pragma once
// Opens "archive.zip|member" paths for the serialisation package: the handler keeps one ZIP
// container per archive name for reuse and lets one thread at a time work on the archives. The
// persistence manager makes the one handler at the start of its create phase and deletes it when
// it goes; without a handler, ZIP members cannot be opened.
// Thread: any. Every container operation holds the handler's lock, and an open member reader
// holds it from its creation to its release: a thread that holds a reader must release it on the
// same thread and must not wait for another thread that reads a ZIP member.
#include "serialisation/SERI/IFileContainer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace PLA {

class CZIPFileContainer;

class CZIPFileHandler {
public:
    // Becomes the current handler; registers "zip" with the container factory once per process
    // (the registration reaches whichever handler is current).
    CZIPFileHandler();
    // No longer current; deletes the containers.
    ~CZIPFileHandler();
    CZIPFileHandler(const CZIPFileHandler&) = delete;
    CZIPFileHandler& operator=(const CZIPFileHandler&) = delete;

    // The current handler, or null.
    static CZIPFileHandler* getInstance();

    // A proxy of the archive's container, made on the first request for the archive.
    void openContainer(SERI::IFileContainer::ContainerPtr& result, const std::string& archiveName);
    // Drops the loaded directory of that archive, or of every archive for an empty name.
    void closeContainer(const std::string& archiveName);
    // The number of archives opened so far (for tests).
    std::size_t getContainerCount();

    std::recursive_mutex& getLock() { return m_lock; }

private:
    class CZIPFileContainerProxy;

    std::recursive_mutex m_lock;
    std::map<std::string, std::unique_ptr<CZIPFileContainer>> m_containers;
};

} // namespace PLA
