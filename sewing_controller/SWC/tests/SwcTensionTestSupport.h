#pragma once
// For the tests of the thread-tension tables and strategies: the road bench with an object store
// that holds correction tables by name (object id 1), a pattern tension at the processor so that
// the thread-tension axis computes, and readers of the axis's shift and emphasis.
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/tests/SwcRoadTestSupport.h"

#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/testsupport/RefusingStorage.h"
#include "serialisation/PDU/tests/PduTestSupport.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace swctest {

using TablePairs = std::vector<std::pair<double, double>>;

// Stored correction tables by type name, each read as the persistence reads an object.
class CorrectionTableStorage : public platest::RefusingStorage {
public:
    std::map<std::string, TablePairs> tables;

    bool loadObject(SERI::IComplexType& object) override
    {
        const auto found = tables.find(object.getName());
        if (found == tables.end() || object.getObjectId() != 1) {
            return false;
        }
        std::vector<seritest::Tokens> pairs;
        for (const auto& [key, value] : found->second) {
            pairs.push_back(pdutest::keyValuePair(key, value));
        }
        return pdutest::readObject(object, pdutest::correctionTable(found->first, 1, pairs));
    }
    bool hasClass(const char* className) override { return tables.count(className) != 0; }
};

class TensionBench : public RoadBench {
protected:
    void SetUp() override
    {
        RoadBench::SetUp();
        persistence.setStorageHandler(&storage);
        SWC::swctension::setTableStore(&persistence);
        // The pattern has a tension, so the axis computes: with pattern value 0 and emphasis 1 the
        // computed tension is the shift.
        processor.setControlLink(makeParameter(14, 0.5f, 0.0f, 1.0f));
        attachThreadTension(); // the axis computes only while the tension's owner listens
    }
    void TearDown() override
    {
        SWC::swctension::setTableStore(nullptr);
        RoadBench::TearDown();
    }
    SWC::CSwcLogicalAxis* tension() { return SWC::CSwcAxisServer::getInstance()->getAxisThreadTension(); }
    // The axis's shift (its emphasis being 1).
    float shift()
    {
        float value = 0.0f;
        onController([&] { value = tension()->getMyComputedThreadTension(); });
        return value;
    }
    float emphasis()
    {
        float value = 0.0f;
        onController([&] { tension()->getEmphasis(value); });
        return value;
    }
    // A parameter of the id with only a TEMP value (its DEFAULT empty).
    static PARI::ParameterPtr tempParameter(std::uint16_t id, float value, float min = -1000.0f, float max = 1000.0f)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(),
                                                          PARI::VariantPtr(new PARI::CVariant(min)),
                                                          PARI::VariantPtr(new PARI::CVariant(max))));
        parameter->setTempValue(value);
        return parameter;
    }

    CorrectionTableStorage storage;
    PLA::CPersistenceMGR persistence;
};

} // namespace swctest
