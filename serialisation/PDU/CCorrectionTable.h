#pragma once
// The stored table of a value correction: pairs of a wanted value ("SOLL_WERT") and the value to
// set for it ("EINSTELL_WERT"), ascending by wanted value. Its type name is the name its
// correction gives it, under which the persistence stores it. Thread: its owner's; not guarded.
// Owned by its CValueCorrection.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SERI {
class IInputStreamer;
}

namespace PDU {

class CCorrectionTable : public SERI::IComplexType {
public:
    // One pair of the table. Created by the package's object factory while the table is read.
    class CKeyValuePair : public SERI::IComplexType {
    public:
        static constexpr const char* kTypeName = "KeyValuePair";

        CKeyValuePair() = default;

        const char* getName() const override { return kTypeName; }
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

        double getWantedValue() const { return m_wantedValue; }
        void setWantedValue(double value) { m_wantedValue = value; }
        double getValueToSet() const { return m_valueToSet; }
        void setValueToSet(double value) { m_valueToSet = value; }

    private:
        double m_wantedValue = 0.0;
        std::uint16_t m_objectId = 0;
        double m_valueToSet = 0.0;
    };

    // Object id 1.
    CCorrectionTable();
    explicit CCorrectionTable(std::string name);
    // An object id of 0 is a programming error (assertion).
    CCorrectionTable(std::string name, std::uint16_t objectId);
    ~CCorrectionTable() override;
    CCorrectionTable(const CCorrectionTable&) = delete;
    CCorrectionTable& operator=(const CCorrectionTable&) = delete;

    // The name given at construction.
    const char* getName() const override { return m_name.c_str(); }
    // "VALUE_TABLE": the pairs, created through the package's object factory. Reading into a table
    // that still holds pairs is a programming error (assertion).
    void serialize(SERI::ISerContext& context) override;
    // Reads the pairs; the table counts as loaded only when the read succeeded and the pairs can
    // be interpolated (see NOTE 1); otherwise an error trace says why.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // True once a read gave at least two pairs with finite values, strictly ascending by wanted
    // value.
    bool isLoaded() const { return m_loaded; }
    std::int32_t getSize() const { return static_cast<std::int32_t>(m_pairs.size()); }
    // An index outside [0, getSize()) is a programming error (assertion).
    const CKeyValuePair& getPair(std::int32_t index) const;
    // The index of the last pair whose wanted value is at most wanted, -1 when wanted lies below
    // the first pair (for a table in ascending order; see the .cpp for the scans).
    std::int32_t findIndex(double wanted) const;
    // Ascending by wanted value; equal values keep their order.
    void sortPairs();

private:
    // Empty when the pairs can be interpolated, else the reason.
    std::string checkPairs() const;

    bool m_loaded = false;
    std::string m_name;
    std::uint16_t m_objectId = 1;
    // Owned.
    std::vector<CKeyValuePair*> m_pairs;
};

} // namespace PDU
