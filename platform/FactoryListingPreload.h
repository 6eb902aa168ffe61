#pragma once
// Lists the factory data set on a thread of its own while the program starts: the machine root's
// seeding, which waits mostly for the kernel to make its files, leaves a core free, and the first
// search of the factory files (the file access's program resources, asked while the emulator loads
// its network, which the start-up waits for) then finds the listing made or waits only for its rest.
// Made by the program's entry after the factory data folder is set, which must not change while
// the preload lives. Thread: made and destroyed on one thread; the destructor waits for the listing.
#include <memory>

namespace platform {

class FactoryListingPreload {
public:
    FactoryListingPreload();
    ~FactoryListingPreload();

    FactoryListingPreload(const FactoryListingPreload&) = delete;
    FactoryListingPreload& operator=(const FactoryListingPreload&) = delete;

private:
    struct Lister;
    std::unique_ptr<Lister> m_lister;
};

} // namespace platform
