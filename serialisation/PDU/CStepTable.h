#pragma once
// Converts between stepper steps and positions in millimetres by a calibration table read from a
// file: prepare turns the rows read into two lookup maps, which then answer the row nearest to a
// position or a step (no interpolation). Thread: the owning component's; not guarded. Owned by
// the component that loads it (the fabric feed's stepper adjustment keeps one).
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <vector>

namespace PDU {

class CStepTableRow;

class CStepTable : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "CStepTable";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    CStepTable();
    ~CStepTable() override;
    CStepTable(const CStepTable&) = delete;
    CStepTable& operator=(const CStepTable&) = delete;

    const char* getName() const override { return kTypeName; }
    // "Table": the rows, created through the global factory. Reading into a table that still
    // holds rows is a programming error (assertion); read into a new table.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The first call builds the lookup maps from the rows and deletes the rows (written out
    // afterwards, the table has an empty "Table"); rows whose position is not a finite number are
    // left out with an error trace. Later calls change nothing. True when the table can answer
    // lookups; false, with an error trace, when it has no usable row.
    bool prepare();
    bool isPrepared() const { return m_prepared; }

    // Looks up the row whose position is nearest to positionMm (at equal distance the larger
    // position, beyond either end the first or last row) and sets positionMm and step to that
    // row. False, with both left as they were, when the table is not prepared or empty.
    bool findByPosition(double& positionMm, std::int32_t& step) const;
    // The same by step: step becomes the nearest table step and positionMm its position.
    bool findByStep(std::int32_t& step, double& positionMm) const;

private:
    void deleteRows();

    // Sorted by prepare, so that the lookups never change them.
    mutable CSmartMap<double, std::int32_t> m_positionToStep;
    mutable CSmartMap<std::int32_t, double> m_stepToPosition;
    std::uint16_t m_objectId = 1;
    bool m_prepared = false;
    // Owned; empty once prepared.
    std::vector<CStepTableRow*> m_rows;
};

} // namespace PDU
