#include "commands/CMDI/flow/CFunctionTable.h"

#include "commands/CMDI/flow/CCmdFunctionDefine.h"

#include <memory>
#include <mutex>

namespace CMDI {

namespace {

struct Tables {
    std::mutex mutex;
    std::map<std::int32_t, std::unique_ptr<CFunctionTable>> bySession;
};

Tables& tables()
{
    // Made on first use (thread-safe).
    static Tables instance;
    return instance;
}

} // namespace

bool CFunctionTable::add(const std::string& name, CCmdFunctionDefine* definition)
{
    return m_functions.emplace(name, definition).second;
}

ICmd* CFunctionTable::find(const std::string& name) const
{
    CCmdFunctionDefine* definition = findDefinition(name);
    return definition != nullptr ? definition->getBody() : nullptr;
}

CCmdFunctionDefine* CFunctionTable::findDefinition(const std::string& name) const
{
    auto found = m_functions.find(name);
    return found != m_functions.end() ? found->second : nullptr;
}

void CFunctionTable::remove(const std::string& name)
{
    m_functions.erase(name);
}

bool CFunctionTable::define(std::int32_t sessionId, const std::string& name, CCmdFunctionDefine* definition)
{
    Tables& all = tables();
    std::lock_guard guard(all.mutex);
    std::unique_ptr<CFunctionTable>& table = all.bySession[sessionId];
    if (table == nullptr) {
        table = std::make_unique<CFunctionTable>(sessionId);
    }
    // A definition initialised again keeps its name.
    return table->add(name, definition) || table->findDefinition(name) == definition;
}

ICmd* CFunctionTable::lookUp(std::int32_t sessionId, const std::string& name, bool& hasTable)
{
    Tables& all = tables();
    std::lock_guard guard(all.mutex);
    auto found = all.bySession.find(sessionId);
    hasTable = found != all.bySession.end();
    return hasTable ? found->second->find(name) : nullptr;
}

void CFunctionTable::undefine(std::int32_t sessionId, const std::string& name, const CCmdFunctionDefine* definition)
{
    std::unique_ptr<CFunctionTable> emptied;
    Tables& all = tables();
    std::lock_guard guard(all.mutex);
    auto found = all.bySession.find(sessionId);
    if (found == all.bySession.end() || found->second->findDefinition(name) != definition) {
        return;
    }
    found->second->remove(name);
    if (found->second->isEmpty()) {
        // Deleted once the mutex is released.
        emptied = std::move(found->second);
        all.bySession.erase(found);
    }
}

std::size_t CFunctionTable::getTableCount()
{
    Tables& all = tables();
    std::lock_guard guard(all.mutex);
    return all.bySession.size();
}

} // namespace CMDI
