#include "host_link/AUC/CAUCExpFileData.h"

#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/CAUCExpFileDataReader.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace AUC {

CAUCExpFileData::CAUCExpFileData() : m_adapter(std::make_unique<CAUCExpFileDataReader>(this)) {}

CAUCExpFileData::~CAUCExpFileData() = default;

void CAUCExpFileData::backupFrom(const SDDI::DeviceCatalogReaderPtr& reader)
{
    TCSI_ASSERT(!reader.isNull());
    std::unique_ptr<FSAI::IWriter> sink;
    if (!CAUCVersion::isOlderThanVersion4()) {
        FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
        TCSI_ASSERT(files != nullptr);
        sink = files->createWriter(0, CAUCDevice::makePath(getEntryName(), true), true);
    }
    m_sink = sink.get();
    static_cast<void>(reader->readObject(*m_adapter));
    m_sink = nullptr;
}

void CAUCExpFileData::restoreTo(const SDDI::DeviceCatalogWriterPtr& writer)
{
    TCSI_ASSERT(!writer.isNull());
    std::unique_ptr<FSAI::IReader> source;
    if (!CAUCVersion::isOlderThanVersion4()) {
        FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
        TCSI_ASSERT(files != nullptr);
        source = files->createReader(0, CAUCDevice::makePath(getEntryName(), true));
    }
    m_source = source.get();
    static_cast<void>(writer->writeObject(*m_adapter));
    m_source = nullptr;
}

} // namespace AUC
