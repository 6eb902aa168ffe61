#pragma once
// Opens "archive.zip|member" paths for the serialisation package: the handler keeps one ZIP
// container per archive name for reuse and lets one thread at a time work on each archive. The
// persistence manager makes the one handler at the start of its create phase and deletes it when
// it goes; without a handler, ZIP members cannot be opened.
// Thread: any. Every operation on a container holds that container's lock, and an open member
// reader holds it from its creation to its release: a thread that holds a reader must release it
// on the same thread and must not wait for another thread that reads a member of the same archive.
// Containers share no state, so readers of different archives do not wait for each other.
// Lock order: a container's lock before the table's lock (a reader's holder may open another
// archive); the table's lock is never held while a container's lock is taken.
#include "serialisation/SERI/IFileContainer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

private:
    class CZIPFileContainerProxy;
    // A container with the lock that serialises its users.
    struct CSlot;

    // The slots of all archives opened so far; slots stay until the handler goes.
    std::vector<CSlot*> getSlots();

    // Guards the table only.
    std::mutex m_tableLock;
    std::map<std::string, std::unique_ptr<CSlot>> m_containers;
};

} // namespace PLA
