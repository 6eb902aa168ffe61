#pragma once
// The version record of a backup, "AUCVersion.xml" in the backup folder: the backup format version
// ("AucVersion") and, from format 2 on, the application version. The format version in force is a
// process-wide value: 4 (the current format) after any version record was built or saved, the
// value read after a load; it decides how device records and entries are written and read.
// Reading a record of format 1 installs an entry updater that adapts every entry read afterwards.
// The process-wide values belong to the update subsystem's thread (checked). Owned by the save and
// restore charts.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VER {
class CVersionInfo;
}

namespace AUC {

class CAUCEntry;

class CAUCVersion : public SERI::IComplexType {
public:
    static constexpr std::uint32_t kCurrentFormatVersion = 4;
    static constexpr const char* kFileName = "AUCVersion.xml";

    // Adapts an entry read from an older backup format.
    class CUpdateFromOldVersion {
    public:
        virtual ~CUpdateFromOldVersion() = default;
        virtual void update(CAUCEntry& entry) = 0;
    };
    // Format 1 lacked the read-only catalog property: adds it as false.
    class CUpdateFromVersion1 : public CUpdateFromOldVersion {
    public:
        void update(CAUCEntry& entry) override;
    };

    // Format version in force := 4.
    CAUCVersion();
    // Removes the installed entry updater (for every version record).
    ~CAUCVersion() override;
    CAUCVersion(const CAUCVersion&) = delete;
    CAUCVersion& operator=(const CAUCVersion&) = delete;

    const char* getName() const override { return "AUCVersion"; }
    // "AucVersion"; "ApplicationVersion" only when that format version is 2 or more.
    void serialize(SERI::ISerContext& context) override;
    // The read, then the entry updater that the format read asks for.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Reads "AUCVersion.xml" of the backup folder; without the file nothing changes. A file that
    // does not read as a version record is refused with an Error trace and leaves the format
    // version in force as it was. True when a record was read.
    bool load();
    // Format version in force := 4, then writes "AUCVersion.xml" into the backup folder (nothing
    // when it cannot be created).
    void save();

    const std::string& getApplicationVersion() const { return m_applicationVersion; }

    static std::uint32_t getAucVersion();
    static bool isVersion3OrLater(const std::string& fileName = std::string());
    static bool isOlderThanVersion4();
    // Hands the entry to the installed updater, if any.
    static void updateEntry(CAUCEntry& entry);
    static bool hasEntryUpdater();

private:
    std::string m_applicationVersion;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<VER::CVersionInfo> m_versionInfo;
};

} // namespace AUC
