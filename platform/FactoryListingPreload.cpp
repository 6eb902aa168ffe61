#include "platform/FactoryListingPreload.h"

#include "platform/FactoryFiles.h"

namespace platform {

// A search that comes first does not wait for the listing (see listFactoryData).
FactoryListingPreload::FactoryListingPreload()
{
    m_thread.post(&listFactoryData);
}

} // namespace platform
