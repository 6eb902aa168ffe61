#include "persistence/FSAI/IAbstractFactory.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace FSAI {

namespace {
std::atomic<IAbstractFactory*> g_factory{nullptr};
} // namespace

IAbstractFactory* IAbstractFactory::getInstance()
{
    return g_factory.load();
}

void IAbstractFactory::setInstance(IAbstractFactory* factory)
{
    TCSI_ASSERT(g_factory.load() == nullptr);
    g_factory.store(factory);
}

void IAbstractFactory::deleteInstance()
{
    delete g_factory.exchange(nullptr);
}

void IAbstractFactory::toForwardSlashes(std::string& text)
{
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
}

} // namespace FSAI
