/*
 * Hands the library load to the member thread as a task that captures nothing.
 */
#include "platform/SdlPreload.h"

namespace platform {

SdlPreload::SdlPreload()
{
    m_thread.post([] { loadSdlLibrary(); });
}

} // namespace platform
