#include "persistence/PLA/IClassClass.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace PLA {

namespace {

std::atomic<IClassClass::ClassList*> g_classList{nullptr};

} // namespace

void IClassClass::setClassList(ClassList* list)
{
    TCSI_ASSERT(g_classList.load() == nullptr);
    g_classList.store(list);
}

void IClassClass::clearClassList()
{
    g_classList.store(nullptr);
}

bool IClassClass::hasClassList()
{
    return g_classList.load() != nullptr;
}

const IClassClass::ClassList* IClassClass::getClassList()
{
    return g_classList.load();
}

IClassClass* IClassClass::findClass(const std::string& className)
{
    ClassList* list = g_classList.load();
    TCSI_ASSERT(list != nullptr);
    return findIn(*list, className);
}

IClassClass* IClassClass::findIn(const ClassList& list, const std::string& className)
{
    std::string name = className;
    BTI::toUpperCase(name);
    for (IClassClass* entry : list) {
        if (entry->getClassName() == name) {
            return entry;
        }
    }
    return nullptr;
}

bool IClassClass::compareByName(const IClassClass* a, const IClassClass* b)
{
    return a->getClassName() < b->getClassName();
}

} // namespace PLA
