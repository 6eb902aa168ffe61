#pragma once
// The firmware releases of the stitch-regulator foot that the machine can install, stored as
// "ZrlUpdateTable", and the decision whether the attached foot needs one: a release is chosen when
// its application is newer than the foot's and it names exactly the foot's bootloader and hardware
// revisions; the first such release in file order wins and names the firmware file.
// Thread: the stitch regulator's. Owned by the firmware download. The table owns its elements.
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ASL {

class CZrlVersionElement;
class CZrlVersions;

class CUpdateTable : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "ZrlUpdateTable";

    // The version store must not be null (fatal error).
    explicit CUpdateTable(CZrlVersions* versionSource);
    // Deletes the elements that clearVersions has not deleted yet.
    ~CUpdateTable() override { clearVersions(); }
    CUpdateTable(const CUpdateTable&) = delete;
    CUpdateTable& operator=(const CUpdateTable&) = delete;

    // A table whose "Versions" names another class than the release is taken as empty, with an
    // Error trace.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kClassName; }
    // "Date", "Updatetablerevision" (mandatory) and the collection "Versions".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Creates only "ASL::CZrlVersionElement".
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // Decides; on true the name of the chosen release's file is in getUpdateFileName.
    bool isUpdateNecessary();
    // Deletes every element.
    void clearVersions();
    // The file chosen by the last isUpdateNecessary that chose one; empty until then.
    const std::string& getUpdateFileName() const { return m_updateFileName; }
    const std::vector<CZrlVersionElement*>& getVersions() const { return m_versions; }
    // Takes the element over (for owners that build a table in code).
    void addVersion(CZrlVersionElement* element) { m_versions.push_back(element); }
    const std::string& getDate() const { return m_date; }
    const std::string& getUpdateTableRevision() const { return m_updateTableRevision; }

    // major × 100 + minor of the foot's four characters ("0107" is 107).
    static std::int32_t footVersionNumber(const std::string& version);
    // major × 100 + minor of a table revision "XX.YY" ("01.07" is 107).
    static std::int32_t tableRevisionNumber(const std::string& revision);

private:
    std::string m_updateFileName;
    std::string m_date;
    std::string m_updateTableRevision;
    std::uint16_t m_objectId = 1;
    std::vector<CZrlVersionElement*> m_versions;
    CZrlVersions* m_versionSource;
    // Set by create when the input names another class.
    bool m_foreignElement = false;
};

} // namespace ASL
