#include "serialisation/SERI/IStreamer.h"

#include "serialisation/SERI/CStreamingError.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace SERI {

IStreamer::IStreamer() = default;

IStreamer::~IStreamer() = default;

void IStreamer::addReference(IReference& reference)
{
    if (ReferenceList* list = getReferences()) {
        list->push_back(&reference);
    }
}

IStreamer::ReferenceList* IStreamer::getReferences()
{
    return nullptr;
}

void IStreamer::fail(std::int32_t status, const char* context)
{
    if (m_status != kStreamGood) {
        return;
    }
    m_status = status;
    if (status == kStreamFormatError) {
        CStreamingError::reportBadFormat(getCurrentPos(), context);
    } else {
        CStreamingError::reportReadWriteError(getCurrentPos(), context);
    }
}

std::size_t IStreamer::getReferenceMark()
{
    ReferenceList* list = getReferences();
    return list != nullptr ? list->size() : 0;
}

void IStreamer::dropReferencesFrom(std::size_t mark)
{
    ReferenceList* list = getReferences();
    if (list != nullptr && mark < list->size()) {
        list->resize(mark);
    }
    if (m_finishedReferences > mark) {
        m_finishedReferences = mark;
    }
}

} // namespace SERI
