#include "stitch_processor/USP/COperandFactory.h"

#include "serialisation/SERI/IComplexType.h"

namespace USP {

namespace {

COperandFactory* g_operandFactory = nullptr;

} // namespace

void COperandFactory::createInstance()
{
    if (g_operandFactory == nullptr) {
        g_operandFactory = new COperandFactory;
    }
}

COperandFactory* COperandFactory::getInstance()
{
    createInstance();
    return g_operandFactory;
}

void COperandFactory::destroyInstance()
{
    delete g_operandFactory;
    g_operandFactory = nullptr;
}

std::unique_ptr<SERI::IComplexType> COperandFactory::create(const char*)
{
    return nullptr;
}

} // namespace USP
