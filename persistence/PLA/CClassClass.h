#pragma once
// The class-catalog entry of a class whose objects live in an object archive: each object is one
// record (class id, object id) holding its object record, deflated unless the class is stored
// plainly. The entry hands out free object ids (a queue whose last id is the lowest never used),
// imports objects given as XML files on the internal drive into the archive, removes objects
// (with the companion class's object of the same id) and applies an update to every stored
// object of its class. The catalog reads and writes entries as "CClassClass" records.
// Thread: the storage handler's, which also serialises access to the archives.
#include "persistence/PLA/IClassClass.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace PLA {

class CClassClass : public IClassClass {
public:
    // For reading from the catalog: class id 0, no names, ".xml", no free ids, compressed.
    CClassClass();
    CClassClass(SERI::IComplexTypeFactory* creator, std::uint16_t classId, std::string name, std::string archiveName,
                std::string importFileName, std::string importFileExtension);

    // "ClsId", "Name" (upper case after reading), "ArchiveName", "ImportFileName", "ImportFileExt",
    // "nextObjIds" and the optional "StoreCompressed"; the object id is the class id.
    const char* getName() const override { return "CClassClass"; }
    void serialize(SERI::ISerContext& context) override;
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_classId; }
    void setObjectId(std::uint16_t objectId) override { m_classId = objectId; }

    // Drops every record of the class.
    bool deleteAllObjects() override;
    // Reads the stored object of that id into the target, with the objects it refers to; false
    // for id 0 or a record that is missing or does not read whole.
    bool loadReferencedObject(std::uint16_t objectId, SERI::IComplexType& target) override;
    std::string getArchiveName() const override { return m_archiveName; }
    std::string getClassName() const override { return m_className; }
    // The front of the free ids; 0, with an Error trace, when the class has none left.
    std::uint16_t assignNewObjectId() override;
    std::string getImportFileName() const override { return m_importFileName; }
    bool patchObjectIds(const FSAI::IArchiveAccess::ObjectIdPairs& pairs) override;
    // Removes the record; with reuse the id becomes the next one handed out. The companion's
    // object of the same id goes too (without reuse).
    bool deleteObject(std::uint16_t objectId, bool reuse) override;
    // Imports the object from its XML file when there is one, else reads it from the archive; a
    // null object is made through the creator (a missing creator is a fatal error). An object
    // that reads its stored bytes reads only the archive, after any waiting import file was taken
    // in through an object of the creator. An object that
    // the factory data set delivers but a missing or damaged archive no longer gives mends the
    // archive from the factory data set and is loaded again (see NOTES 2 to 4 in the source).
    bool loadObject(SERI::IComplexType*& object, std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                    const char* importName) override;
    bool lastLoadFoundInstance() const override { return m_instanceFound; }
    void setArchive(FSAI::IArchiveAccess* archive) override { m_archive = archive; }
    // The companion class, whose objects go with this class's objects.
    void setPropertyStreamClass(IClassClass* companion) override { m_companion = companion; }
    bool updateAllObjects(MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater) override;
    // An object of id 0 gets a new id first; then the object record (and, in exchange mode, the
    // objects it refers to) is written.
    bool storeObject(SERI::IComplexType& object) override;

    std::uint16_t getClassId() const { return m_classId; }
    const std::deque<std::uint16_t>& getNextObjectIds() const { return m_nextObjectIds; }
    bool isStoreCompressed() const { return m_storeCompressed; }

private:
    // The object from "v:\<import file name><id><extension>", or "v:\<import file name>\<name>":
    // stored into the archive with the objects it refers to, and the file deleted. A file that
    // does not read is named in an Error trace and, when the archive holds no object of its id,
    // replaced by its factory copy, which is taken in instead (see NOTE 6 in the source).
    bool importFromFile(SERI::IComplexType& object, const char* importName);
    // The take-in of one file as above; unreadable receives the path of a file that was found but
    // does not read (else it stays empty).
    bool takeInFile(SERI::IComplexType& object, const char* importName, std::string& unreadable);
    // Whether the class's archive could not take its last record for lack of room.
    static bool archiveLackedRoom(IClassClass* owner);
    // The import that could not be stored for lack of room (see NOTE 8 in the source): a Warning
    // naming the file, which stays; true, the objects serve as read.
    static bool keepForLaterImport(const std::string& file);
    // Keeps a missing or damaged archive file aside and puts back the factory import files of
    // every class stored in it; true when the object can be loaded again.
    bool mendArchive(std::uint16_t objectId);
    // The load of an object that reads its stored bytes: any import file still waiting for it is
    // taken in first (see NOTE 7 in the source), then the archive's record is read; the archive
    // is never mended for such a copy.
    bool loadStoredBytes(SERI::IComplexType& object, std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                         const char* importName);
    // True when no import file waits for the object or the one waiting was taken in through an
    // object of the creator (or left because the archive holds the object); false, with an Error
    // trace, when it cannot be.
    bool takeInForStoredBytes(std::uint16_t objectId, SERI::IComplexTypeFactory* creator, const char* importName);
    // The path of the import file a load would take in for the object (by name first), or "".
    std::string findWaitingImportFile(std::uint16_t objectId, const char* importName) const;
    // Whether the archive's file is missing although a factory import file of its classes was
    // taken in before (see NOTE 4 in the source).
    bool wasArchiveLost() const;
    // Keeps the archive file aside (problem says why) and puts back the factory import files of
    // its classes; true when they are in place and the archive reads its file again.
    bool rebuildArchive(const char* problem);
    // The factory import files of the classes whose objects this class's archive holds.
    std::vector<std::string> findFactoryImportFiles() const;

    std::string m_archiveName;
    IClassClass* m_companion = nullptr;
    std::uint16_t m_classId = 0;
    std::string m_importFileExtension = ".xml";
    std::string m_importFileName;
    std::string m_className;
    std::deque<std::uint16_t> m_nextObjectIds;
    bool m_storeCompressed = true;
    FSAI::IArchiveAccess* m_archive = nullptr;
    // Set by loadObject as it comes upon an import file or an archive record of the instance.
    bool m_instanceFound = true;
};

} // namespace PLA
