#include "platform/FactoryListingPreload.h"

#include "platform/FactoryFiles.h"

#include <thread>

namespace platform {

struct FactoryListingPreload::Lister {
    std::thread thread{[] { listFactoryData(); }};
};

FactoryListingPreload::FactoryListingPreload() : m_lister(std::make_unique<Lister>()) {}

FactoryListingPreload::~FactoryListingPreload()
{
    m_lister->thread.join();
}

} // namespace platform
