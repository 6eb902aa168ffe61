#pragma once
// The class class whose instances are XMLENV text files: an instance is read from its file in the
// class's folder of the working directory or else from the member of the same name in the class's
// ZIP archive; before that, an instance file on the internal drive under the import name is copied
// over the local one. That copy on every load is how an updated drive reaches the machine: a
// local instance is replaced whenever the drive has the instance. Storing writes the instance
// file into the working directory.
// Thread: the storage handler's.
#include "persistence/PLA/IClassClass.h"

#include <string>

namespace PLA {

class CZIPClassClass : public IClassClass {
public:
    // The largest instance file read; a larger one fails to load with an Error trace.
    static constexpr std::uint32_t kMaxInstanceFileSize = 8u * 1024u * 1024u;

    CZIPClassClass() = default;
    CZIPClassClass(std::string name, std::string directory, std::string archiveName, std::string importFileName,
                   std::string fileExtension);

    // "Name" (upper case after reading), "Directory", "ArchiveName", "ImportFileName", "FileExt".
    const char* getName() const override { return "CZIPClassClass"; }
    void serialize(SERI::ISerContext& context) override;
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    std::string getArchiveName() const override { return m_archiveName; }
    std::string getClassName() const override { return m_className; }
    std::string getImportFileName() const override { return m_importFileName; }
    const std::string& getDirectory() const { return m_directory; }

    // The object id is not used: the member name, or the object's type name, id and extension,
    // name the file. A null object is made through the creator (a missing creator is a fatal
    // error). False, with "Failed to load File: " and the last path tried traced as an Error,
    // when neither the local file nor the archive member could be read.
    bool loadObject(SERI::IComplexType*& object, std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                    const char* memberName) override;
    // Writes the instance file (type name, object id, extension) into the working directory.
    bool storeObject(SERI::IComplexType& object) override;

    // The file name of an instance: type name, object id in decimal, extension.
    std::string instanceFileName(const SERI::IComplexType& object) const;

private:
    std::string m_archiveName;
    std::string m_className;
    std::string m_directory;
    std::string m_fileExtension;
    std::string m_importFileName;
};

} // namespace PLA
