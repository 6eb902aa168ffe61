#pragma once
// The last stored values of the parameters that must survive the loss of the settings files
// (dictionary flag 0x40): kept in the parameter area of the EEPROM and mirrored in the host file
// "ParamEEPromBackup.bin" under the working folder. Display contrast (74) and brightness (75) live
// in the EEPROM's fixed-data words 2 and 3 instead. The archive reads the EEPROM, or else the
// backup file, when it is made, and writes both when synchronised while it holds unwritten values.
// Thread: any; each operation holds the archive's lock for its whole run and, inside it, the
// EEPROM lock whenever it touches the device (archive lock first, then EEPROM lock). One archive
// per process (getInstance); tests make their own.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace PARI {

class CRwParamSet;

class CParameterEEPromArchive : public CParameter::CParameterCB {
public:
    static constexpr const char* kBackupFileName = "ParamEEPromBackup.bin";
    // The fixed-data words of the two display parameters.
    static constexpr std::uint16_t kContrastId = 74;
    static constexpr std::uint16_t kBrightnessId = 75;
    static constexpr std::int32_t kContrastWord = 2;
    static constexpr std::int32_t kBrightnessWord = 3;

    class CValueStreamer;

    // The process's archive, made on the first call (also when two threads make the first call
    // at once).
    static CParameterEEPromArchive& getInstance();

    // Reads the values from the EEPROM, or from the backup file when the EEPROM holds none; drops
    // the values of parameters that lost flag 0x40 and writes the EEPROM anew when it did either.
    CParameterEEPromArchive();
    // Does not synchronise.
    ~CParameterEEPromArchive() override;
    CParameterEEPromArchive(const CParameterEEPromArchive&) = delete;
    CParameterEEPromArchive& operator=(const CParameterEEPromArchive&) = delete;

    // The archived value of the id (its TEMP value with fall-through), or an empty pointer.
    VariantConstPtr getValue(std::uint16_t id);
    // Archives the value (an empty pointer clears it); marks the archive dirty when that changes
    // something. The display ids go straight to their fixed-data words.
    void setValue(std::uint16_t id, const VariantConstPtr& value);
    // Writes the values to the EEPROM and the backup file when they are dirty and a device is
    // installed; a failed EEPROM write is traced as an Error and keeps them dirty.
    void synchronizeEEProm();
    // Whether values wait to reach the EEPROM.
    bool isDirty();

    void onParameterChanged(CParameter* parameter) override;

private:
    // Adds the values of "Values" bytes, as many as could be read; true when an element was
    // dropped as standing for no parameter.
    bool readValues(const std::string& bytes);
    std::string writeValues() const;
    // The backup file's bytes; false when it is missing or could not be read whole.
    bool readBackup(std::string& bytes) const;
    void writeBackup(const std::string& bytes) const;

    std::recursive_mutex m_lock;
    bool m_dirty = false;
    std::unique_ptr<CRwParamSet> m_values;
};

// A collection attribute over a read-write set: per parameter, in ascending id order, its "Id"
// (signed 16-bit) and its TEMP value with fall-through as "VARIANT_TYPE" and "VARIANT_VALUE", with
// no object around either. Reading adds a parameter per element to the set, with the value in its
// TEMP layer; an element with the id that stands for no parameter is dropped. The archive streams
// its values as "Values"; other files of parameter values (the sewing history) name their own.
// Lives for one streaming, on the streaming thread; the set is borrowed.
class CParameterEEPromArchive::CValueStreamer : public SERI::ICollectionAttribute {
public:
    CValueStreamer(const char* name, CRwParamSet& set);
    // The archive's "Values": a dropped element is traced as no longer supported in the EEPROM and
    // reported through droppedOut.
    CValueStreamer(CRwParamSet& set, bool* droppedOut);

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

private:
    CRwParamSet& m_set;
    bool* m_dropped;
};

} // namespace PARI
