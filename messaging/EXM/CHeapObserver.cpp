#include "messaging/EXM/CHeapObserver.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/CObservablesAdmin.h"

#include <cstdio>

namespace EXM {

namespace {

constexpr unsigned char kTextValueTag = 4;

} // namespace

CHeapObserver::CHeapObserver(std::uint32_t ownerId) : m_ownerId(ownerId)
{
    TCSI::CObservablesAdmin::getInstance()->addValueObservable(this);
}

CHeapObserver::~CHeapObserver()
{
    TCSI::CObservablesAdmin::getInstance()->removeValueObservable(this);
}

std::string CHeapObserver::formatHeapUsage(std::uint32_t used, std::uint32_t total)
{
    if (total == 0) {
        total = 1;
    }
    const auto percent = static_cast<std::uint32_t>(static_cast<std::uint64_t>(used) * 100u / total);
    char text[100];
    std::snprintf(text, sizeof text, "%u / %u (%u %%)", used >> 10, total >> 10, percent);
    return text;
}

void CHeapObserver::writeState(BTI::ITypedWriter& writer)
{
    std::uint32_t total = 1;
    std::uint32_t used = 0;
    OSSI::IOSServiceMGR::instance()->getMemoryInfo(total, used);
    writer.writeULong(m_ownerId);
    writer.writeString("HeapUsageKB");
    writer.writeUChar(kTextValueTag);
    writer.writeString(formatHeapUsage(used, total));
}

} // namespace EXM
