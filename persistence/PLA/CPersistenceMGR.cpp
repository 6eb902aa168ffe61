#include "persistence/PLA/CPersistenceMGR.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CArchiveBasedDevice.h"
#include "persistence/PLA/CFileBasedDevice.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/CXMLFileDevice.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLAI/IStorageHandler.h"
#include "persistence/SDDI/IDeviceMGR.h"

namespace PLA {

namespace {

enum class DeviceKind { archive, file };

struct InternalDevice {
    DeviceKind kind;
    const char* folderName;
    std::int32_t level;
    const char* parentPath;
    const char* family;
};

constexpr const char* kStitches = "INTERN_SEW_STITCHES";
constexpr const char* kDesigns = "INTERN_EBY_DESIGNS";
constexpr const char* kStitchFolder = "SEW_DATA\\INTERN_SEW_STITCHES";
constexpr const char* kDesignFolder = "EBY_DATA\\INTERN_EBY_DESIGNS";
constexpr const char* kUserDesignFolder = "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns";
constexpr const char* kPractical = "Practical";

// The internal drive: the stitch storage, whose folders hold stored objects, and the design
// storage, whose folders hold files. Registered in this order.
constexpr InternalDevice kInternalDevices[] = {
    {DeviceKind::archive, kStitches, 1, "SEW_DATA", kStitches},
    {DeviceKind::archive, "SewAlphabets", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "Buttonhole", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "Decorative", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "Quilt", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, kPractical, 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "Personal", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "MyCombination", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "PatternFamilies", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "Utility", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "ZRL", 2, kStitchFolder, kStitches},
    {DeviceKind::file, kDesigns, 1, "EBY_DATA", kDesigns},
    {DeviceKind::file, "EmbroideryUserDesigns", 2, kDesignFolder, kDesigns},
    {DeviceKind::file, "EbyAlphabets", 3, kUserDesignFolder, kDesigns},
    {DeviceKind::file, "Motifs", 3, kUserDesignFolder, kDesigns},
    {DeviceKind::file, "MyDesign", 3, kUserDesignFolder, kDesigns},
    {DeviceKind::file, "EmbroideryTestDesigns", 2, kDesignFolder, kDesigns},
    {DeviceKind::archive, "SrcFeedDogBalanceStitches", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "SrcDurationRunStitches", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "PTButtonhole", 2, kStitchFolder, kStitches},
    {DeviceKind::archive, "PTFeedDogBalanceStitches", 2, kStitchFolder, kStitches},
};

// The practical stitches are an XML-file device when their class is kept in a ZIP archive (the
// factory's read-only set), else stored objects like the other stitch folders. The storage
// handler has loaded the class catalog already.
bool practicalStitchesAreXmlFiles(const CStorageHandler& handler)
{
    const IClassClass* practical = handler.findClass(kPractical);
    return practical != nullptr && practical->getArchiveName().find(".zip") != std::string::npos;
}

} // namespace

CPersistenceMGR::CPersistenceMGR() : CBasicSubSystemMGR({"PLA", 20, false, 9192}, g_trace) {}

CPersistenceMGR::~CPersistenceMGR()
{
    // The devices use the storage handler: they go first.
    m_devices.clear();
    m_zipHandler.reset();
    if (m_storageHandler == m_ownStorageHandler.get()) {
        m_storageHandler = nullptr;
    }
    m_ownStorageHandler.reset();
}

void CPersistenceMGR::doCreateSubSystem()
{
    m_zipHandler = std::make_unique<CZIPFileHandler>();
    m_ownStorageHandler = std::make_unique<CStorageHandler>(getThread());
    m_storageHandler = m_ownStorageHandler.get();
    m_started = m_ownStorageHandler->startBehavior();
    TCSI_ASSERT_AT(m_started, 322);
    createInternalDevices();
    CBasicSubSystemMGR::doCreateSubSystem();
}

void CPersistenceMGR::createInternalDevices()
{
    for (const InternalDevice& device : kInternalDevices) {
        if (device.folderName == std::string(kPractical) && practicalStitchesAreXmlFiles(*m_ownStorageHandler)) {
            m_devices.emplace_back(new CXMLFileDevice(kPractical));
        } else if (device.kind == DeviceKind::archive) {
            m_devices.emplace_back(new CArchiveBasedDevice(device.family, device.folderName, device.level,
                                                           m_ownStorageHandler.get(), device.parentPath));
        } else {
            m_devices.emplace_back(new CFileBasedDevice(device.family, device.folderName, device.level,
                                                        m_ownStorageHandler.get(), device.parentPath));
        }
    }
}

bool CPersistenceMGR::doResolveRelations()
{
    m_deviceManagerPresent = SDDI::IDeviceMGR::getInstance() != nullptr;
    return CBasicSubSystemMGR::doResolveRelations();
}

void CPersistenceMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    if (!m_started) {
        g_trace.line(TCSI::kTraceError,
                     "the storage handler did not start: ", "the internal devices stay unregistered");
        token->reportFailure();
        return;
    }
    if (m_deviceManagerPresent) {
        SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
        for (const DevicePtr& device : m_devices) {
            devices->registerDevice(device.get());
        }
    }
}

void CPersistenceMGR::doPrepareTerminate(Token token)
{
    CBasicSubSystemMGR::doPrepareTerminate(token);
    SDDI::IDeviceMGR* devices = m_deviceManagerPresent ? SDDI::IDeviceMGR::getInstance() : nullptr;
    for (const DevicePtr& device : m_devices) {
        if (devices != nullptr) {
            devices->unregisterDevice(device.get());
        }
    }
    m_devices.clear();
}

void CPersistenceMGR::doTerminate()
{
    if (m_ownStorageHandler != nullptr) {
        m_ownStorageHandler->shutDown();
    }
    CBasicSubSystemMGR::doTerminate();
}

bool CPersistenceMGR::storeCatalog()
{
    TCSI_ASSERT(m_ownStorageHandler != nullptr);
    return m_ownStorageHandler->storeCatalog();
}

PLAI::IStorageHandler& CPersistenceMGR::handler() const
{
    TCSI_ASSERT(m_storageHandler != nullptr);
    return *m_storageHandler;
}

void CPersistenceMGR::deleteObject(const std::string& className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback)
{
    handler().deleteObject(className, objectId, callback);
}

bool CPersistenceMGR::hasClass(const char* className)
{
    return handler().hasClass(className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object, const char* className)
{
    return handler().loadObject(object, className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object)
{
    return handler().loadObject(object);
}

void CPersistenceMGR::selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                                   PLAI::IReceiveDataCB* callback)
{
    handler().selectObject(className, objectId, target, callback);
}

void CPersistenceMGR::storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback)
{
    handler().storeObject(object, callback);
}

} // namespace PLA
