#include "platform/FactoryListingPreload.h"

#include "platform/FactoryFiles.h"
#include "platform/PlatformThread.h"

#include <thread>

namespace platform {

namespace {

void listWhenACoreIsFree()
{
    // Only on a core that the start-up's own threads leave idle: the listing must not slow the
    // seeding or the library load beside it. A search that comes first does not wait for it (see
    // listFactoryData). Best effort: a host that refuses lists at the thread's usual priority.
    runOnIdleCoresOnly();
    listFactoryData();
}

} // namespace

struct FactoryListingPreload::Lister {
    std::thread thread{&listWhenACoreIsFree};
};

FactoryListingPreload::FactoryListingPreload() : m_lister(std::make_unique<Lister>()) {}

FactoryListingPreload::~FactoryListingPreload()
{
    m_lister->thread.join();
}

} // namespace platform
