#include "messaging/TCSI/CNullWriter.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

namespace TCSI {

namespace {
MMU::CPagedPool& pool()
{
    // Never destroyed: writers may be released while the process exits.
    static MMU::CPagedPool* instance = new MMU::CPagedPool(sizeof(CNullWriter));
    return *instance;
}
} // namespace

void* CNullWriter::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CNullWriter), 30);
    return pool().allocate();
}

void CNullWriter::operator delete(void* block)
{
    pool().deallocate(block);
}

} // namespace TCSI
