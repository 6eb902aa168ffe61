#include "host_link/AUC/CAUCElementTreePackerData.h"

#include "host_link/AUC/CAUCElementTreePackerDataReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace AUC {

CAUCElementTreePackerData::CAUCElementTreePackerData()
    : m_adapter(std::make_unique<CAUCElementTreePackerDataReader>(this))
{
}

CAUCElementTreePackerData::~CAUCElementTreePackerData() = default;

void CAUCElementTreePackerData::backupFrom(const SDDI::DeviceCatalogReaderPtr& reader)
{
    TCSI_ASSERT(!reader.isNull());
    static_cast<void>(reader->readObject(*m_adapter));
}

void CAUCElementTreePackerData::restoreTo(const SDDI::DeviceCatalogWriterPtr& writer)
{
    TCSI_ASSERT(!writer.isNull());
    static_cast<void>(writer->writeObject(*m_adapter));
}

} // namespace AUC
