#include "persistence/PLA/CClassClass.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PLA/CClassClassStreamers.h"
#include "persistence/PLA/CDeflateBufferWriter.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CInflateBufferReader.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLAI/ClassCreators.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRoot.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IReference.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace PLA {

CClassClass::CClassClass() = default;

CClassClass::CClassClass(SERI::IComplexTypeFactory* creator, std::uint16_t classId, std::string name,
                         std::string archiveName, std::string importFileName, std::string importFileExtension)
    : m_archiveName(std::move(archiveName)), m_classId(classId), m_importFileExtension(std::move(importFileExtension)),
      m_importFileName(std::move(importFileName)), m_className(std::move(name))
{
    setCreator(creator);
    BTI::toUpperCase(m_className);
}

void CClassClass::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ClsId", m_classId);
    SERI::addSimple(context, "Name", m_className);
    SERI::addSimple(context, "ArchiveName", m_archiveName);
    SERI::addSimple(context, "ImportFileName", m_importFileName);
    SERI::addSimple(context, "ImportFileExt", m_importFileExtension);
    SERI::CSimpleCollection<std::deque<std::uint16_t>> nextIds("nextObjIds", &m_nextObjectIds);
    context.addCollection(nextIds);
    SERI::addOptional(context, "StoreCompressed", m_storeCompressed, true);
}

SERI::IInputStreamer& CClassClass::readFrom(SERI::IInputStreamer& streamer)
{
    IClassClass::readFrom(streamer);
    BTI::toUpperCase(m_className);
    return streamer;
}

bool CClassClass::deleteAllObjects()
{
    return m_archive != nullptr && m_archive->deleteAllOfClass(m_classId);
}

bool CClassClass::loadReferencedObject(std::uint16_t objectId, SERI::IComplexType& target)
{
    std::string record;
    if (objectId == 0 || m_archive == nullptr || !m_archive->readObjectData(m_classId, objectId, record)) {
        return false;
    }
    m_instanceFound = true;
    const auto length = static_cast<std::int32_t>(record.size());
    if (m_storeCompressed) {
        CInflateBufferReader reader(record.data(), length);
        CClassClassInputStreamer input(&reader, this);
        input.streamComplexType(target);
        input.finishReferences();
        // The stream's checksum is checked at its end.
        return input.getStatus() == SERI::kStreamGood && reader.checkStreamEnd();
    }
    SERI::CBinaryBufferReader reader(record.data(), length);
    CClassClassInputStreamer input(&reader, this);
    input.streamComplexType(target);
    input.finishReferences();
    return input.getStatus() == SERI::kStreamGood;
}

std::uint16_t CClassClass::assignNewObjectId()
{
    // A catalog record read from a file may hold no free ids, or the last one may be taken.
    if (m_nextObjectIds.empty() || (m_nextObjectIds.size() == 1 && m_nextObjectIds.front() == 0xFFFF)) {
        g_trace.line(TCSI::kTraceError, "No free object id left in class ", m_className);
        return 0;
    }
    const std::uint16_t id = m_nextObjectIds.front();
    m_nextObjectIds.pop_front();
    if (m_nextObjectIds.empty()) {
        m_nextObjectIds.push_back(static_cast<std::uint16_t>(id + 1));
    }
    return id;
}

bool CClassClass::patchObjectIds(const FSAI::IArchiveAccess::ObjectIdPairs& pairs)
{
    return m_archive != nullptr && m_archive->patchObjectIds(m_classId, pairs);
}

bool CClassClass::deleteObject(std::uint16_t objectId, bool reuse)
{
    if (m_archive == nullptr || !m_archive->deleteObject(m_classId, objectId)) {
        return false;
    }
    if (reuse && std::find(m_nextObjectIds.begin(), m_nextObjectIds.end(), objectId) == m_nextObjectIds.end()) {
        m_nextObjectIds.push_front(objectId);
    }
    if (m_companion != nullptr) {
        m_companion->deleteObject(objectId, false);
    }
    return true;
}

bool CClassClass::loadObject(SERI::IComplexType*& object, std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                             const char* importName)
{
    m_instanceFound = false;
    if (object == nullptr) {
        TCSI_ASSERT(creator != nullptr);
        object = creator->create(m_className.c_str()).release();
        if (object == nullptr) {
            g_trace.line(TCSI::kTraceError, "Failed to create an instance of class ", m_className);
            return false;
        }
    }
    if (importName == nullptr && wasArchiveLost()) {
        // Before anything is taken in: an import would make the archive again, which then looks
        // merely short of the objects it lost.
        rebuildArchive("is missing");
    }
    if (object->readsStoredBytes()) {
        return loadStoredBytes(*object, objectId, creator, importName);
    }
    if (importFromFile(*object, importName) || loadReferencedObject(objectId, *object)) {
        return true;
    }
    if (importName != nullptr) {
        // A device catalog's entry names its own import file; the factory object it names by id
        // may still wait in the class's import file of that id (see NOTE 5).
        object->setObjectId(objectId);
        return importFromFile(*object, nullptr);
    }
    if (!mendArchive(objectId)) {
        return false;
    }
    // The damaged record may have left another id in the object.
    object->setObjectId(objectId);
    return importFromFile(*object, nullptr) || loadReferencedObject(objectId, *object);
}

bool CClassClass::loadStoredBytes(SERI::IComplexType& object, std::uint16_t objectId,
                                  SERI::IComplexTypeFactory* creator, const char* importName)
{
    // See NOTE 7.
    object.setObjectId(objectId);
    if (!takeInForStoredBytes(objectId, creator, importName)) {
        return false;
    }
    // A copy does not decode the record: it never mends the archive.
    std::string record;
    if (m_archive == nullptr || !m_archive->readObjectData(m_classId, objectId, record)) {
        return false;
    }
    m_instanceFound = true;
    if (!m_storeCompressed) {
        return loadReferencedObject(objectId, object);
    }
    CInflateBufferReader reader(record.data(), static_cast<std::int32_t>(record.size()));
    reader.endRawReadsWithTheStream();
    CClassClassInputStreamer input(&reader, this);
    input.streamComplexType(object);
    input.finishReferences();
    return input.getStatus() == SERI::kStreamGood && reader.checkStreamEnd();
}

bool CClassClass::takeInForStoredBytes(std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                                       const char* importName)
{
    const std::string waiting = findWaitingImportFile(objectId, importName);
    if (waiting.empty()) {
        return true;
    }
    std::unique_ptr<SERI::IComplexType> reader;
    if (creator != nullptr) {
        reader = creator->create(m_className.c_str());
    }
    if (reader == nullptr) {
        if (const SERI::ComplexTypeCreator make = PLAI::findClassCreator(m_className)) {
            reader = make();
        }
    }
    if (reader == nullptr) {
        g_trace.line(TCSI::kTraceError, "An import file cannot be taken in for a copy of its stored form, the class ",
                     m_className + " has no creator: " + waiting);
        return false;
    }
    reader->setObjectId(objectId);
    SERI::IComplexType* taken = reader.get();
    if (importFromFile(*taken, importName)) {
        return true;
    }
    if (importName != nullptr) {
        taken->setObjectId(objectId);
        if (importFromFile(*taken, nullptr)) {
            return true;
        }
    }
    // A file left where it is because the archive holds its object (see NOTE 6): the stored
    // object is the one to copy.
    std::string stored;
    return m_archive != nullptr && m_archive->readObjectData(m_classId, objectId, stored);
}

std::string CClassClass::findWaitingImportFile(std::uint16_t objectId, const char* importName) const
{
    std::vector<std::pair<std::string, std::string>> candidates;
    if (importName != nullptr) {
        candidates.emplace_back("v:\\" + m_importFileName, importName);
    }
    candidates.emplace_back("v:\\", m_importFileName + std::to_string(objectId) + m_importFileExtension);
    for (const auto& [folder, fileName] : candidates) {
        const SERI::CBufferedFileReader file(fileName, folder, SERI::kFormatXmlenv, false);
        if (!file.getFoundPath().empty()) {
            return file.getFoundPath();
        }
    }
    return "";
}

bool CClassClass::mendArchive(std::uint16_t objectId)
{
    auto* archive = dynamic_cast<CFlashFileArchive*>(m_archive);
    if (archive == nullptr || m_importFileName.empty()) {
        return false;
    }
    const std::string importFile =
        platform::rootRelativePath("v:\\" + m_importFileName + std::to_string(objectId) + m_importFileExtension);
    const std::vector<std::string> delivered = platform::findFactoryFiles(importFile, "");
    if (std::none_of(delivered.begin(), delivered.end(),
                     [&](const std::string& file) { return file.size() == importFile.size(); })) {
        return false;
    }
    const char* problem = "has lost records";
    switch (archive->getCondition()) {
    case CFlashFileArchive::Condition::intact: {
        // An archive cut just behind a whole record looks intact, so an intact archive without the
        // object tells no removal from a loss. A removal gives the id back to the free ids (see
        // NOTE 3): the object removed that way stays removed, any other was lost.
        std::string record;
        if (archive->readObjectData(m_classId, objectId, record)) {
            problem = "holds a record that does not decode";
        } else if (std::find(m_nextObjectIds.begin(), m_nextObjectIds.end(), objectId) != m_nextObjectIds.end()) {
            return false;
        }
        break;
    }
    case CFlashFileArchive::Condition::missing:
    case CFlashFileArchive::Condition::damaged:
        break;
    }
    // The factory data set delivers the object: it was stored, and the archive lost it.
    m_instanceFound = true;
    return rebuildArchive(problem);
}

bool CClassClass::wasArchiveLost() const
{
    auto* archive = dynamic_cast<CFlashFileArchive*>(m_archive);
    if (archive == nullptr || m_importFileName.empty() || platform::machineRoot().empty() ||
        archive->getCondition() != CFlashFileArchive::Condition::missing) {
        return false;
    }
    // A fresh root holds every factory import file; one taken in was stored in the archive.
    const std::vector<std::string> files = findFactoryImportFiles();
    return std::any_of(files.begin(), files.end(), [](const std::string& file) {
        std::error_code failure;
        return !std::filesystem::exists(platform::machinePath(file), failure) && !failure;
    });
}

bool CClassClass::rebuildArchive(const char* problem)
{
    auto* archive = dynamic_cast<CFlashFileArchive*>(m_archive);
    if (archive == nullptr) {
        return false;
    }
    const platform::FactoryFileMending mending =
        platform::mendFactoryFile(platform::rootRelativePath(m_archiveName), findFactoryImportFiles(), problem,
                                  "its objects are taken in again from the factory import files");
    if (!mending.text.empty()) {
        g_trace.line(TCSI::kTraceError, "", mending.text);
    }
    if (!mending.mended) {
        return false;
    }
    archive->reopen();
    return true;
}

std::vector<std::string> CClassClass::findFactoryImportFiles() const
{
    std::vector<const CClassClass*> classes{this};
    if (const ClassList* list = getClassList()) {
        for (const IClassClass* entry : *list) {
            const auto* archived = dynamic_cast<const CClassClass*>(entry);
            if (archived != nullptr && archived != this && archived->m_archiveName == m_archiveName) {
                classes.push_back(archived);
            }
        }
    }
    std::vector<std::string> files;
    for (const CClassClass* entry : classes) {
        if (entry->m_importFileName.empty()) {
            continue;
        }
        const std::string prefix = platform::rootRelativePath("v:\\" + entry->m_importFileName);
        for (std::string& file : platform::findFactoryFiles(prefix, entry->m_importFileExtension)) {
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

namespace {

// An object's attributes in the binary form, to tell whether two objects read are the same.
std::string importedContentOf(SERI::IComplexType& object)
{
    std::string content;
    SERI::CBinaryBufferWriter writer(content);
    SERI::CObj2ByteStream output(&writer, nullptr);
    output.streamComplexType(object);
    output.flush();
    return content;
}

} // namespace

bool CClassClass::importFromFile(SERI::IComplexType& object, const char* importName)
{
    const std::uint16_t namedId = object.getObjectId();
    std::string unreadable;
    if (takeInFile(object, importName, unreadable)) {
        return true;
    }
    if (unreadable.empty()) {
        return false;
    }
    // See NOTE 6.
    std::string stored;
    if (namedId == 0 || m_archive == nullptr || !m_archive->readObjectData(m_classId, namedId, stored)) {
        const platform::FactoryFileMending mending = platform::mendFactoryFile(unreadable, "cannot be read");
        if (!mending.text.empty()) {
            g_trace.line(TCSI::kTraceError, "", mending.text);
        }
        if (mending.mended) {
            object.setObjectId(namedId);
            return takeInFile(object, importName, unreadable);
        }
        if (!mending.text.empty()) {
            return false;
        }
    }
    g_trace.line(TCSI::kTraceError, "An import file cannot be read, it is not taken in: ", unreadable);
    return false;
}

bool CClassClass::takeInFile(SERI::IComplexType& object, const char* importName, std::string& unreadable)
{
    unreadable.clear();
    std::string folder = "v:\\";
    std::string fileName;
    if (importName == nullptr) {
        fileName = m_importFileName + std::to_string(object.getObjectId()) + m_importFileExtension;
    } else {
        folder += m_importFileName;
        fileName = importName;
    }
    auto* file = new SERI::CBufferedFileReader(fileName, folder, SERI::kFormatXmlenv, false);
    SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(file), SERI::kFormatXmlenv);
    if (!file->getFoundPath().empty()) {
        m_instanceFound = true;
    }
    if (!input.isGood()) {
        // No file, or one whose text does not parse.
        unreadable = file->getFoundPath();
        return false;
    }
    const std::uint16_t namedId = object.getObjectId();
    input.streamComplexType(object);
    input.finishReferences();
    // An import file is named by its object's id, under which later loads look for the object in
    // the archive; the object is stored under the id that it carries. A file whose object carries
    // another id (a catalog file whose catalog id is not 1) would be stored where no load looks:
    // it is refused whole, before anything it holds is stored, and stays where it is.
    if (importName == nullptr && input.getStatus() == SERI::kStreamGood && object.getObjectId() != namedId) {
        g_trace.line(TCSI::kTraceError, "An import file holds another object than its name says, it is not taken in: ",
                     file->getFoundPath() + " holds object " + std::to_string(object.getObjectId()));
        object.setObjectId(namedId);
        return false;
    }
    if (input.getStatus() != SERI::kStreamGood) {
        unreadable = file->getFoundPath();
        return false;
    }
    // A malformed file is refused before anything it holds is stored. The writer writes a referred
    // object once per reference, so one object referred to twice comes twice with the same content;
    // two different objects of one class under one id (the holder among them) would overwrite each
    // other in the archive.
    std::map<std::pair<IClassClass*, std::uint16_t>, std::string> defined;
    defined.emplace(std::make_pair(this, object.getObjectId()), importedContentOf(object));
    std::vector<std::pair<IClassClass*, SERI::IComplexType*>> toStore;
    for (SERI::IReference* reference : *input.getReferences()) {
        SERI::IComplexType* target = reference->getTarget();
        if (target == nullptr) {
            continue;
        }
        IClassClass* referenced = findClass(reference->getAlias());
        if (referenced == nullptr) {
            g_trace.line(TCSI::kTraceError, "An imported object refers to the unknown class ", reference->getAlias());
            return false;
        }
        // Id 0 asks for a new id when stored: such objects never meet.
        if (target->getObjectId() != 0) {
            const auto [known, added] =
                defined.emplace(std::make_pair(referenced, target->getObjectId()), importedContentOf(*target));
            if (!added && known->second != importedContentOf(*target)) {
                g_trace.line(TCSI::kTraceError,
                             "An import file holds two different objects under one id, it is not taken in: ",
                             file->getFoundPath() + " holds " + reference->getAlias() + " " +
                                 std::to_string(target->getObjectId()) + " twice");
                return false;
            }
        }
        toStore.emplace_back(referenced, target);
    }
    for (const auto& [referenced, target] : toStore) {
        // An object stored without one it refers to would read back otherwise than it was read.
        if (!referenced->storeObject(*target)) {
            if (archiveLackedRoom(referenced)) {
                return keepForLaterImport(file->getFoundPath());
            }
            g_trace.line(TCSI::kTraceError,
                         "An object that an import file refers to cannot be stored, the file is not taken in: ",
                         file->getFoundPath());
            return false;
        }
    }
    if (!storeObject(object)) {
        return archiveLackedRoom(this) && keepForLaterImport(file->getFoundPath());
    }
    // Imported once: later loads read the archive. The file goes where it was found (see NOTE 1).
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    if (!files->deleteFile(file->getFoundPath())) {
        g_trace.line(TCSI::kTraceError, "An imported file could not be deleted: ", file->getFoundPath());
    }
    return true;
}

bool CClassClass::archiveLackedRoom(IClassClass* owner)
{
    const auto* archived = dynamic_cast<const CClassClass*>(owner);
    const auto* archive = archived != nullptr ? dynamic_cast<const CFlashFileArchive*>(archived->m_archive) : nullptr;
    return archive != nullptr && archive->lastAppendLackedRoom();
}

// See NOTE 8.
bool CClassClass::keepForLaterImport(const std::string& file)
{
    g_trace.line(TCSI::kTraceWarning,
                 "No room to store the objects of an import file; they are used as read, and the "
                 "file is taken in at a later load: ",
                 file);
    return true;
}

bool CClassClass::updateAllObjects(MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater)
{
    if (m_archive == nullptr || updater.get() == nullptr) {
        return false;
    }
    // The ids first: a store may collect the archive's garbage and rebuild the index the walk
    // would run on.
    std::vector<std::uint16_t> ids;
    std::uint16_t objectId = 0;
    std::uint16_t classId = 0;
    for (bool more = m_archive->getFirst(objectId, classId); more; more = m_archive->getNext(objectId, classId)) {
        if (classId == m_classId) {
            ids.push_back(objectId);
        }
    }
    for (std::uint16_t id : ids) {
        bool good = true;
        if (SERI::IComplexType* load = updater->getInstanceToLoad()) {
            good = loadReferencedObject(id, *load) && updater->updateInstance();
        }
        if (good) {
            if (SERI::IComplexType* store = updater->getInstanceToStore()) {
                good = storeObject(*store);
            }
        }
        if (!good) {
            return false;
        }
    }
    return true;
}

bool CClassClass::storeObject(SERI::IComplexType& object)
{
    if (object.getObjectId() == 0) {
        object.setObjectId(assignNewObjectId());
        if (object.getObjectId() == 0) {
            return false;
        }
    }
    if (m_archive == nullptr) {
        return false;
    }
    std::string record;
    bool good = false;
    if (m_storeCompressed) {
        CDeflateBufferWriter writer(record, true);
        CClassClassOutputStreamer output(&writer, this);
        output.streamComplexType(object);
        output.finishReferences();
        output.flush();
        good = output.getStatus() == SERI::kStreamGood && writer.isOk();
    } else {
        SERI::CBinaryBufferWriter writer(record);
        CClassClassOutputStreamer output(&writer, this);
        output.streamComplexType(object);
        output.finishReferences();
        output.flush();
        good = output.getStatus() == SERI::kStreamGood && writer.isOk();
    }
    return good && m_archive->writeObjectData(m_classId, object.getObjectId(), record);
}

} // namespace PLA

// NOTE 1: the reader looks for an import file in the class's folder on the internal drive, then
// in "PC_CARD\AppData", then in the working folder. The file is deleted under the path it was
// read from: deleting its bare name in the working folder would leave a file found on the drive
// in place, to be imported again over newer objects at every later load.
//
// NOTE 2: the machine root is outside input, and its archives can be cut, overwritten or deleted.
// An object that the factory data set delivers (its import file is there) was taken in once and
// must be in the archive; when a missing or damaged archive no longer gives it, the classes of
// that archive would come up empty. So the archive is kept aside and the factory import files of
// all its classes are put back, to be taken in as on a fresh machine. An intact archive that
// lacks the object is left alone when the object was removed on purpose.
//
// NOTE 3: the archive is a log of whole records, and a file cut exactly behind one of them reads
// as an intact archive that simply holds fewer objects; only the catalog can tell. Removing an
// object returns its id to the class's free ids, which the catalog keeps; a factory object that
// an intact archive lacks while its id is not free was lost, and the archive is mended.
//
// NOTE 4: a missing archive is usual on a fresh root, whose import folders hold every factory
// import file. Where one of them is gone, it was taken in and stored in the archive: the archive
// was lost. It is mended before the first import, which would otherwise make the archive again
// from the import files that are left and hide the loss of the others.
//
// NOTE 5: the factory stitches are entries of the internal drive's stitch folders; an entry's
// reader loads by the entry's name (a file of that name in the class's import folder) or from the
// archive by the entry's object id. A fresh machine holds them as the class's import files by
// object id ("V:\Import\Practical103.xml"), as every factory object of an archive, so that a lost
// archive is mended as for the others; the first load of an entry takes its file in.
//
// NOTE 6: an import file that is found but does not read (cut, garbled) was refused without a word
// of its own. A factory object without a stored record then made the archive look as if it had
// lost it: the archive was kept aside and built again from every factory import file, and the
// Error named the archive, not the file. Now the file is named. When the archive holds no object
// of the file's id, a factory import file is kept aside as "<name>.damaged" and its factory copy
// taken in instead, as for any damaged factory file; the archive stays as it is. When the archive
// holds the object, the file is left where it is and the stored object is used, as before: a file
// put there later must not make the factory object replace the stored one.
//
// NOTE 7: an object that reads its stored bytes (a backup's copy of a stored combination) reads
// only the archive's binary record. A factory object that still waits as its XML import file has
// no record yet, and handing the file's text to such a reader once stopped the program. So the
// file is first taken in, exactly as a load of the class would take it in, through an object the
// class's creator makes (the one set on the class, else the one its owner registered by the
// class's name); the reader then copies the record that import stored. Without a creator the
// copy fails with an Error trace naming the file, which stays for a later load.
//
// NOTE 8: a medium without room for the archive's record (a full disk) lost nothing: the objects
// of an import file are whole as read, and the file stays where it is. They serve this load, and a
// later load takes the file in again, once there is room. Refusing them made the load fail, and
// the archive then looked as if it had lost the object: it was kept aside as damaged and the load
// failed again, so that the folder the objects make up (the internal drive's design catalog) was
// missing, where the store into it should simply find no room.
