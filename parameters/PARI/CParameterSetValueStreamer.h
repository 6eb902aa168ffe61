#pragma once
// The collection attribute that streams one value layer of a read-write set: per parameter that
// holds a value in the layer an element of "Id" (signed 16-bit, -1 in a filler element) and its
// value as "VARIANT_TYPE" and, for a non-empty value, "VARIANT_VALUE". With the EEPROM kept,
// writing the USER layer also hands the values of the EEPROM-held parameters (flag 0x40) to the
// EEPROM archive, and reading it lays the archive's values over them. Lives for one streaming
// operation, on the streaming thread; the set is borrowed.
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>

namespace PARI {

class CRwParamSet;

class CParameterSetValueStreamer : public SERI::ICollectionAttribute {
public:
    // The parameters that the packed layers keep (0x01) and those the EEPROM keeps (0x40).
    static constexpr std::uint32_t kStoredFlags = 0x41;
    static constexpr std::uint32_t kEepromFlag = 0x40;
    // The id of a filler element.
    static constexpr std::int16_t kFillerId = -1;

    enum class Eeprom { kept, ignored };

    // The count is the number of the set's parameters with a value in the layer (0 DEFAULT,
    // 1 USER, 2 TEMP) at this moment. A null set or another layer is a programming error.
    CParameterSetValueStreamer(const char* name, CRwParamSet* set, std::int32_t layer, Eeprom eeprom = Eeprom::kept);

    // USER and TEMP: each element of a held id sets that layer (an empty value clears it); other
    // ids are skipped. DEFAULT: each element adds a parameter with the value as its default.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // The parameters with flag 0x01 or 0x40 in ascending id order, then fillers up to the count.
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // Sets the USER layer of every parameter of the set with flag 0x40 to the EEPROM archive's
    // value, where the archive holds one.
    static void applyEepromValues(CRwParamSet& set);

protected:
    // The kind names the streamer in the Error trace of a short read.
    CParameterSetValueStreamer(const char* name, CRwParamSet* set, std::int32_t layer, Eeprom eeprom, const char* kind);

private:
    // The USER layer of a streamer that keeps the EEPROM.
    bool keepsEeprom() const;

    CRwParamSet* m_set;
    std::int32_t m_layer;
    Eeprom m_eeprom;
    const char* m_kind;
};

} // namespace PARI
