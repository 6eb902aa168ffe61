#include "stitch_processor/USP/CElementDefaultFactory.h"

namespace USP {

namespace {

CElementDefaultFactory* g_elementDefaultFactory = nullptr;

} // namespace

void CElementDefaultFactory::createInstance()
{
    if (g_elementDefaultFactory == nullptr) {
        g_elementDefaultFactory = new CElementDefaultFactory;
    }
}

CElementDefaultFactory* CElementDefaultFactory::getInstance()
{
    createInstance();
    return g_elementDefaultFactory;
}

void CElementDefaultFactory::destroyInstance()
{
    delete g_elementDefaultFactory;
    g_elementDefaultFactory = nullptr;
}

} // namespace USP
