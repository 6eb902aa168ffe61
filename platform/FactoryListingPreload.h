#pragma once
// Lists the factory data set on a thread of its own while the program starts, in the time a core
// is idle (the machine root's seeding and SDL's library load beside it leave one free once the
// library is loaded): the first search of the factory files (the file access's program resources,
// asked while the emulator loads its network, which the start-up waits for) then finds the listing
// made, or lists on its own: it never waits for the preload.
// Made by the program's entry after the factory data folder is set, which must not change while
// the preload lives. Thread: made and destroyed on one thread; the destructor waits for the listing.
#include "platform/AheadThread.h"

namespace platform {

class FactoryListingPreload {
public:
    FactoryListingPreload();

private:
    // In the host's idle class: the listing must not slow the seeding or the library load beside
    // it.
    AheadThread m_thread{"factory-listing"};
};

} // namespace platform
