#include "platform/SdlPreload.h"

#include <thread>

namespace platform {

struct SdlPreload::Loader {
    std::thread thread{[] { loadSdlLibrary(); }};
};

SdlPreload::SdlPreload() : m_loader(std::make_unique<Loader>()) {}

SdlPreload::~SdlPreload()
{
    m_loader->thread.join();
}

} // namespace platform
