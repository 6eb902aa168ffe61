#include "host_link/AUC/CAUCVersion.h"

#include "framework/VER/CVersionInfo.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/CAUCEntry.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/PccFwd.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/IInputStreamer.h"

namespace AUC {

namespace {

// Process-wide: the format of the backup being written or read, and the updater of entries of an
// older format. Touched on the update subsystem's thread only.
std::uint32_t g_aucFormatVersion = CAUCVersion::kCurrentFormatVersion;
std::unique_ptr<CAUCVersion::CUpdateFromOldVersion> g_aucEntryUpdater;

} // namespace

void CAUCVersion::CUpdateFromVersion1::update(CAUCEntry& entry)
{
    entry.addParameter(new PARI::CParameter(PCC::kPropertyIsReadOnly, PARI::VariantPtr(new PARI::CVariant(false))));
}

CAUCVersion::CAUCVersion() : m_versionInfo(std::make_unique<VER::CVersionInfo>("EmulatorTolvane300", 32, 30, 50))
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    g_aucFormatVersion = kCurrentFormatVersion;
    m_applicationVersion = m_versionInfo->getVersionString();
}

CAUCVersion::~CAUCVersion()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    g_aucEntryUpdater.reset();
}

void CAUCVersion::serialize(SERI::ISerContext& context)
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    SERI::addSimple(context, "AucVersion", g_aucFormatVersion);
    if (g_aucFormatVersion >= 2) {
        SERI::addSimple(context, "ApplicationVersion", m_applicationVersion);
    }
}

SERI::IInputStreamer& CAUCVersion::readFrom(SERI::IInputStreamer& streamer)
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    SERI::IComplexType::readFrom(streamer);
    g_aucEntryUpdater.reset();
    if (g_aucFormatVersion == 1) {
        g_aucEntryUpdater = std::make_unique<CUpdateFromVersion1>();
    }
    return streamer;
}

bool CAUCVersion::load()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    SERI::CBufferedFileReader reader(CAUCDevice::makePath(kFileName, true), std::string(), 0, false);
    if (!reader.isOk()) {
        return false;
    }
    const std::uint32_t previous = g_aucFormatVersion;
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(*this);
    if (streamer.getStatus() != SERI::kStreamGood) {
        // A damaged file on the stick: the backup counts as of the format in force before.
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "CAUCVersion: could not read ",
                       CAUCDevice::makePath(kFileName, true).c_str());
        g_aucFormatVersion = previous;
        g_aucEntryUpdater.reset();
        return false;
    }
    return true;
}

void CAUCVersion::save()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    g_aucFormatVersion = kCurrentFormatVersion;
    SERI::CBufferedFileWriter writer(0, CAUCDevice::makePath(kFileName, true), false);
    if (!writer.isOk()) {
        return;
    }
    SERI::CObj2XMLStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(*this);
}

std::uint32_t CAUCVersion::getAucVersion()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    return g_aucFormatVersion;
}

bool CAUCVersion::isVersion3OrLater(const std::string&)
{
    return getAucVersion() >= 3;
}

bool CAUCVersion::isOlderThanVersion4()
{
    return getAucVersion() < 4;
}

void CAUCVersion::updateEntry(CAUCEntry& entry)
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    if (g_aucEntryUpdater != nullptr) {
        g_aucEntryUpdater->update(entry);
    }
}

bool CAUCVersion::hasEntryUpdater()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    return g_aucEntryUpdater != nullptr;
}

} // namespace AUC
