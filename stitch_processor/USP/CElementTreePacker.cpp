#include "stitch_processor/USP/CElementTreePacker.h"

namespace USP {

namespace {

CElementTreePacker* g_elementTreePacker = nullptr;

} // namespace

void CElementTreePacker::createInstance()
{
    if (g_elementTreePacker == nullptr) {
        g_elementTreePacker = new CElementTreePacker;
    }
}

CElementTreePacker* CElementTreePacker::getInstance()
{
    createInstance();
    return g_elementTreePacker;
}

void CElementTreePacker::destroyInstance()
{
    delete g_elementTreePacker;
    g_elementTreePacker = nullptr;
}

} // namespace USP
