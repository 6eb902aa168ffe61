#include "stitch_processor/USP/CElementFactory.h"

#include "serialisation/SERI/IComplexType.h"

namespace USP {

namespace {

CElementFactory* g_elementFactory = nullptr;

} // namespace

void CElementFactory::createInstance()
{
    if (g_elementFactory == nullptr) {
        g_elementFactory = new CElementFactory;
    }
}

CElementFactory* CElementFactory::getInstance()
{
    createInstance();
    return g_elementFactory;
}

void CElementFactory::destroyInstance()
{
    delete g_elementFactory;
    g_elementFactory = nullptr;
}

std::unique_ptr<SERI::IComplexType> CElementFactory::create(const char*)
{
    return nullptr;
}

} // namespace USP
