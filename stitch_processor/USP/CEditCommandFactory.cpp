#include "stitch_processor/USP/CEditCommandFactory.h"

namespace USP {

namespace {

CEditCommandFactory* g_editCommandFactory = nullptr;

} // namespace

void CEditCommandFactory::createInstance()
{
    if (g_editCommandFactory == nullptr) {
        g_editCommandFactory = new CEditCommandFactory;
    }
}

CEditCommandFactory* CEditCommandFactory::getInstance()
{
    createInstance();
    return g_editCommandFactory;
}

void CEditCommandFactory::destroyInstance()
{
    delete g_editCommandFactory;
    g_editCommandFactory = nullptr;
}

} // namespace USP
