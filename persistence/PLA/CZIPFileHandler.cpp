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

// A member reader that holds the handler's lock while it lives.
class CZIPFileReaderProxy : public FSAI::IReader {
public:
    CZIPFileReaderProxy(CZIPFileHandler* handler, SERI::IFileContainer::ReaderPtr reader)
        : m_handler(handler), m_reader(std::move(reader))
    {
        TCSI_ASSERT(m_handler != nullptr && m_reader.get() != nullptr);
        m_handler->getLock().lock();
    }
    ~CZIPFileReaderProxy() override
    {
        m_reader = SERI::IFileContainer::ReaderPtr();
        m_handler->getLock().unlock();
    }
    CZIPFileReaderProxy(const CZIPFileReaderProxy&) = delete;
    CZIPFileReaderProxy& operator=(const CZIPFileReaderProxy&) = delete;

    std::int32_t tell() override { return m_reader->tell(); }
    bool isOk() const override { return m_reader->isOk(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override { return m_reader->read(buffer, length); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_reader->seek(offset, origin); }

private:
    CZIPFileHandler* m_handler;
    SERI::IFileContainer::ReaderPtr m_reader;
};

} // namespace

// A container of the handler's table as the container factory hands it out: every operation
// under the handler's lock.
class CZIPFileHandler::CZIPFileContainerProxy : public SERI::IFileContainer {
public:
    CZIPFileContainerProxy(CZIPFileHandler* handler, CZIPFileContainer* container)
        : m_handler(handler), m_container(container)
    {
    }
    void release() override
    {
        std::lock_guard lock(m_handler->m_lock);
        m_container->close();
    }
    bool hasMember(const std::string& member) override
    {
        std::lock_guard lock(m_handler->m_lock);
        return m_container->hasMember(member);
    }
    void getMembers(std::vector<std::string>& members) override
    {
        std::lock_guard lock(m_handler->m_lock);
        m_container->getMembers(members);
    }
    ReaderPtr openMember(const std::string& member) override
    {
        std::lock_guard lock(m_handler->m_lock);
        ReaderPtr reader = m_container->openReader(member);
        if (reader.get() == nullptr) {
            return reader;
        }
        return ReaderPtr(new CZIPFileReaderProxy(m_handler, std::move(reader)));
    }
    bool makeUsable() override
    {
        std::lock_guard lock(m_handler->m_lock);
        return m_container->open();
    }

private:
    CZIPFileHandler* m_handler;
    CZIPFileContainer* m_container;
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
    std::lock_guard lock(m_lock);
    m_containers.clear();
}

CZIPFileHandler* CZIPFileHandler::getInstance()
{
    return g_handler.load();
}

void CZIPFileHandler::openContainer(SERI::IFileContainer::ContainerPtr& result, const std::string& archiveName)
{
    std::lock_guard lock(m_lock);
    std::unique_ptr<CZIPFileContainer>& container = m_containers[archiveName];
    if (container == nullptr) {
        container = std::make_unique<CZIPFileContainer>(archiveName);
    }
    result = SERI::IFileContainer::ContainerPtr(new CZIPFileContainerProxy(this, container.get()));
}

void CZIPFileHandler::closeContainer(const std::string& archiveName)
{
    std::lock_guard lock(m_lock);
    if (archiveName.empty()) {
        for (auto& entry : m_containers) {
            entry.second->close();
        }
        return;
    }
    auto found = m_containers.find(archiveName);
    if (found != m_containers.end()) {
        found->second->close();
    }
}

std::size_t CZIPFileHandler::getContainerCount()
{
    std::lock_guard lock(m_lock);
    return m_containers.size();
}

} // namespace PLA
