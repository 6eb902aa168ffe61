#include "persistence/PLA/CZIPFileHandler.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CZIPFileContainer.h"

#include <atomic>

namespace PLA {

namespace {

std::atomic<CZIPFileHandler*> g_handler{nullptr};

void openZip(SERI::IFileContainer::ContainerPtr& result, const std::string& archiveName)
{
    if (CZIPFileHandler* handler = g_handler.load()) {
        handler->openContainer(result, archiveName);
    }
}

void closeZip(const std::string& archiveName)
{
    if (CZIPFileHandler* handler = g_handler.load()) {
        handler->closeContainer(archiveName);
    }
}

// A member reader that holds its container's lock while it lives.
class CZIPFileReaderProxy : public FSAI::IReader {
public:
    CZIPFileReaderProxy(std::recursive_mutex& lock, SERI::IFileContainer::ReaderPtr reader)
        : m_lock(lock), m_reader(std::move(reader))
    {
        TCSI_ASSERT(m_reader.get() != nullptr);
        m_lock.lock();
    }
    ~CZIPFileReaderProxy() override
    {
        m_reader = SERI::IFileContainer::ReaderPtr();
        m_lock.unlock();
    }
    CZIPFileReaderProxy(const CZIPFileReaderProxy&) = delete;
    CZIPFileReaderProxy& operator=(const CZIPFileReaderProxy&) = delete;

    std::int32_t tell() override { return m_reader->tell(); }
    bool isOk() const override { return m_reader->isOk(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override { return m_reader->read(buffer, length); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_reader->seek(offset, origin); }

private:
    std::recursive_mutex& m_lock;
    SERI::IFileContainer::ReaderPtr m_reader;
};

} // namespace

struct CZIPFileHandler::CSlot {
    explicit CSlot(const std::string& archiveName) : container(archiveName) {}
    std::recursive_mutex lock;
    CZIPFileContainer container;
};

// A container of the handler's table as the container factory hands it out: every operation
// under the container's lock.
class CZIPFileHandler::CZIPFileContainerProxy : public SERI::IFileContainer {
public:
    explicit CZIPFileContainerProxy(CSlot* slot) : m_slot(slot) {}
    void release() override
    {
        std::lock_guard lock(m_slot->lock);
        m_slot->container.close();
    }
    bool hasMember(const std::string& member) override
    {
        std::lock_guard lock(m_slot->lock);
        return m_slot->container.hasMember(member);
    }
    void getMembers(std::vector<std::string>& members) override
    {
        std::lock_guard lock(m_slot->lock);
        m_slot->container.getMembers(members);
    }
    ReaderPtr openMember(const std::string& member) override
    {
        std::lock_guard lock(m_slot->lock);
        ReaderPtr reader = m_slot->container.openReader(member);
        if (reader.get() == nullptr) {
            return reader;
        }
        return ReaderPtr(new CZIPFileReaderProxy(m_slot->lock, std::move(reader)));
    }
    bool makeUsable() override
    {
        std::lock_guard lock(m_slot->lock);
        return m_slot->container.open();
    }

private:
    CSlot* m_slot;
};

CZIPFileHandler::CZIPFileHandler()
{
    static const bool registered = [] {
        SERI::IFileContainer::CFactory::instance().registerType("zip", &openZip, &closeZip);
        return true;
    }();
    static_cast<void>(registered);
    g_handler.store(this);
}

CZIPFileHandler::~CZIPFileHandler()
{
    CZIPFileHandler* self = this;
    g_handler.compare_exchange_strong(self, nullptr);
    std::map<std::string, std::unique_ptr<CSlot>> containers;
    {
        std::lock_guard lock(m_tableLock);
        containers.swap(m_containers);
    }
}

CZIPFileHandler* CZIPFileHandler::getInstance()
{
    return g_handler.load();
}

void CZIPFileHandler::openContainer(SERI::IFileContainer::ContainerPtr& result, const std::string& archiveName)
{
    CSlot* slot = nullptr;
    {
        std::lock_guard lock(m_tableLock);
        std::unique_ptr<CSlot>& entry = m_containers[archiveName];
        if (entry == nullptr) {
            entry = std::make_unique<CSlot>(archiveName);
        }
        slot = entry.get();
    }
    result = SERI::IFileContainer::ContainerPtr(new CZIPFileContainerProxy(slot));
}

std::vector<CZIPFileHandler::CSlot*> CZIPFileHandler::getSlots()
{
    std::vector<CSlot*> slots;
    std::lock_guard lock(m_tableLock);
    for (auto& entry : m_containers) {
        slots.push_back(entry.second.get());
    }
    return slots;
}

void CZIPFileHandler::closeContainer(const std::string& archiveName)
{
    // Each container under its own lock, after the table's lock was let go (see the lock order).
    for (CSlot* slot : getSlots()) {
        if (archiveName.empty() || slot->container.getArchiveName() == archiveName) {
            std::lock_guard lock(slot->lock);
            slot->container.close();
        }
    }
}

std::size_t CZIPFileHandler::getContainerCount()
{
    std::lock_guard lock(m_tableLock);
    return m_containers.size();
}

} // namespace PLA
