/*
 * Keeps the strategies grouped by name and takes them through the start-up steps. The register
 * methods go through setNamed, so the families of one name meet in one set, whichever comes first.
 * createAll, readConfigurationAll and initialiseAll share the walk in forEachStrategy and so its
 * order. The trace observable and the parameter read that the strategies share are defined here
 * too.
 */
#include "drives/PCS/CPCSStrategyRegistry.h"

#include "drives/PCS/PcsTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

namespace PCS {

TCSI::CTraceObservable g_trace("PCS");

// None covers two cases: no message for the parameter, or one whose value is absent or not scalar.
// A delivered 0 is a value, so the caller has to judge whether it is usable.
std::optional<float> lastParameterAsFloat(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return std::nullopt;
    }
    return value->getFloat();
}

CPCSStrategyRegistry& CPCSStrategyRegistry::getInstance()
{
    static CPCSStrategyRegistry instance;
    return instance;
}

CPCSStrategyRegistry::SetPtr& CPCSStrategyRegistry::setNamed(const std::string& name)
{
    // operator[] adds an empty handle for a new name, and only then is a set made; a known name
    // keeps its set with the other slots. The reference points into the map and ends with clear().
    SetPtr& set = m_sets[name];
    if (set.isNull()) {
        set = new CPCSStrategySet(name);
    }
    return set;
}

void CPCSStrategyRegistry::registerFabricThickness(const std::string& name,
                                                   const MMU::CRcPtr<PCSI::IPCSFabricThickness>& strategy)
{
    TCSI_ASSERT(!strategy.isNull());
    setNamed(name)->setFabricThickness(strategy);
}

void CPCSStrategyRegistry::registerPressureSetting(const std::string& name,
                                                   const MMU::CRcPtr<PCSI::IPCSPressureSetting>& strategy)
{
    TCSI_ASSERT(!strategy.isNull());
    setNamed(name)->setPressureSetting(strategy);
}

void CPCSStrategyRegistry::registerPressureController(const std::string& name,
                                                      const MMU::CRcPtr<PCSI::IPCSPressureController>& strategy)
{
    TCSI_ASSERT(!strategy.isNull());
    setNamed(name)->setPressureController(strategy);
}

CPCSStrategyRegistry::SetPtr CPCSStrategyRegistry::findSet(const std::string& name) const
{
    // find rather than operator[], so that asking for an unknown name adds no entry.
    const auto found = m_sets.find(name);
    return found != m_sets.end() ? found->second : SetPtr();
}

template <class Function>
bool CPCSStrategyRegistry::forEachStrategy(Function function)
{
    for (const auto& [name, set] : m_sets) {
        PCSI::IPCS* strategies[] = {set->getFabricThickness().get(), set->getPressureSetting().get(),
                                    set->getPressureController().get()};
        for (PCSI::IPCS* strategy : strategies) {
            // Empty slots are skipped, so an incomplete set is no failure; with nothing registered
            // the answer is true.
            if (strategy != nullptr && !function(*strategy)) {
                return false;
            }
        }
    }
    return true;
}

void CPCSStrategyRegistry::createAll(const SYMI::CConfirmationTokenPtr& token)
{
    forEachStrategy([&token](PCSI::IPCS& strategy) {
        strategy.create(SYMI::CConfirmationTokenPtr(token));
        // Answering true carries the walk on to the last strategy.
        return true;
    });
}

bool CPCSStrategyRegistry::readConfigurationAll()
{
    // After a false, the strategies behind the failing one have not been asked to read.
    return forEachStrategy([](PCSI::IPCS& strategy) { return strategy.readConfiguration(); });
}

void CPCSStrategyRegistry::initialiseAll()
{
    forEachStrategy([](PCSI::IPCS& strategy) {
        strategy.initialise();
        return true;
    });
}

} // namespace PCS
