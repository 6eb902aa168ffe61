#include "host_link/ADX/CCmdGetDeviceList.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"

#include <cstdio>

namespace ADX {

CCmdGetDeviceList::CCmdGetDeviceList(BTI::ITypedReader& reader, std::uint32_t bodyLength)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        skipUnknownTag(reader, "Unknown tag in GetDeviceList message: ", tag, valueLength);
    }
}

bool CCmdGetDeviceList::execute()
{
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        g_trace.line(TCSI::kTraceError, "CCmdGetDeviceList: no storage-device manager");
        return false;
    }
    beginRequest();
    devices->getKnownDevices(this);
    return true;
}

std::string CCmdGetDeviceList::spaceText(float bytes)
{
    if (bytes < 0.0F) {
        return "0";
    }
    // A float's largest value has 39 digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(bytes));
    return text;
}

void CCmdGetDeviceList::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices)
{
    const CAnswer answer(*this);
    if (answer.isDetached()) {
        return;
    }
    if (devices != nullptr) {
        SDDI::CDeviceEnumerator::Iterator at;
        devices->getIterator(at);
        while (SDDI::ILogicDevice* device = devices->getNext(at)) {
            CDeviceRecord record;
            record.name = device->getName();
            const float free = device->getFreeSpace();
            const float total = device->getTotalSpace();
            record.available = free >= 0.0F && total >= 0.0F;
            record.freeSpace = spaceText(free);
            record.totalSpace = spaceText(total);
            m_records.push_back(std::move(record));
        }
    }
    done(0);
}

std::string& CCmdGetDeviceList::getReply()
{
    std::string& out = reply();
    out.clear();
    out.reserve(80 * m_records.size() + 20);
    CMessage::appendLong(out, 10);
    out += "DeviceList";
    const std::size_t listAt = out.size();
    CMessage::appendLong(out, 0);
    for (const CDeviceRecord& record : m_records) {
        CMessage::appendLong(out, 6);
        out += "Device";
        const std::size_t deviceAt = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Name", record.name);
        CMessage::appendItem(out, "Available", record.available ? "true" : "false");
        CMessage::appendItem(out, "FreeSpace", record.freeSpace);
        CMessage::appendItem(out, "TotalSpace", record.totalSpace);
        CMessage::patchLength(out, deviceAt);
    }
    CMessage::patchLength(out, listAt);
    return out;
}

} // namespace ADX
