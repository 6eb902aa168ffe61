#pragma once
// One backed-up object of a user folder ("AUCEntry"): its catalog name, its catalog properties and
// its data. In the current backup format a design entry (name ending in ".exp", any case) keeps
// its colour information and thumbnail in side files beside the record ("<base>inf",
// "<base>bmp") instead of its property set. Thread: the update subsystem's. Owned by the device
// record's entry list.
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/SDDI/SddiFwd.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace PARI {
class CParameter;
}

namespace AUC {

class CAUCEntryData;

class CAUCEntry : public SERI::IComplexType {
public:
    // Parameter ids of the side files of design entries.
    static constexpr std::uint16_t kColorInformationId = 79; // EBY_DESIGN_COLOR_INFORMATION
    static constexpr std::uint16_t kThumbnailId = 44;        // KVD_THUMBNAIL, "bmp" + the file
    // The largest side file that fits a parameter's byte array (the thumbnail's carries the
    // three-byte prefix).
    static constexpr std::size_t kMaxColorFileSize = 65535;
    static constexpr std::size_t kMaxThumbnailFileSize = 65532;

    // Takes the data (null is a programming error).
    explicit CAUCEntry(std::unique_ptr<CAUCEntryData> data);
    ~CAUCEntry() override;
    CAUCEntry(const CAUCEntry&) = delete;
    CAUCEntry& operator=(const CAUCEntry&) = delete;

    const char* getName() const override { return "AUCEntry"; }
    // "EntryName", "PropertySet", "EntryData" (the data's name is copied in between).
    void serialize(SERI::ISerContext& context) override;
    // The read, then the entry updater of an older format, then the side files of a design entry.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // The side files of a design entry (and its property set emptied), then the write.
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Sets the name and the data's copy of it.
    void setName(const std::string& name);
    std::string getEntryName() const { return m_name; }
    PARI::CReadParamSet getPropertySet() const { return m_properties; }
    void setPropertySet(const PARI::IParameterSet& properties);
    // Inserts the parameter, replacing one with the same id.
    void addParameter(const PARI::CParameter* parameter);

    void backupData(const SDDI::DeviceCatalogReaderPtr& reader);
    void restoreData(const SDDI::DeviceCatalogWriterPtr& writer);
    std::size_t getChunkCount() const;
    CAUCEntryData& getData() { return *m_data; }

private:
    bool isDesignEntry() const;

    std::string m_name;
    std::uint16_t m_objectId = 1;
    PARI::CReadParamSet m_properties;
    std::unique_ptr<CAUCEntryData> m_data;
};

} // namespace AUC
