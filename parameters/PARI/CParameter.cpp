#include "parameters/PARI/CParameter.h"

#include "framework/BTI/TextUtilities.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameterAdditionalData.h"
#include "parameters/PARI/PariTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/XmlenvContext.h"

#include <array>
#include <atomic>
#include <new>
#include <string>
#include <vector>

namespace PARI {

namespace {

// Parameters are made and dropped on many threads (messages, caches).
std::array<std::atomic<std::int32_t>, CParameter::kMaxId + 1> g_instanceCounts{};
std::array<std::atomic<std::int32_t>, CParameter::kMaxId + 1> g_maxInstanceCounts{};

bool hasCount(std::int32_t id)
{
    return id >= 0 && id <= CParameter::kMaxId;
}

void checkLayer(std::int32_t layer)
{
    TCSI_ASSERT(layer >= 0 && layer < CParameter::kLayerCount);
}

bool isPresent(const VariantConstPtr& value)
{
    return !value.isNull() && !value->isNull();
}

// Limits that can be compared with a value: both there, neither empty, both numbers.
bool usableRange(const VariantConstPtr& minimum, const VariantConstPtr& maximum)
{
    return isPresent(minimum) && isPresent(maximum) && minimum->isScalar() && maximum->isScalar();
}

bool outside(const CVariant& value, const VariantConstPtr& minimum, const VariantConstPtr& maximum)
{
    if (!usableRange(minimum, maximum)) {
        return false;
    }
    if (value.isLong()) {
        return value.getLong() < minimum->getLong() || value.getLong() > maximum->getLong();
    }
    if (value.isFloat()) {
        // A NaN compares false both ways: never out of range.
        return value.getFloat() < minimum->getFloat() || value.getFloat() > maximum->getFloat();
    }
    return false;
}

// With minimum above maximum the result is the maximum.
void clamp(CVariant& value, const VariantConstPtr& minimum, const VariantConstPtr& maximum)
{
    if (!usableRange(minimum, maximum)) {
        return;
    }
    if (value.isLong()) {
        if (value.getLong() < minimum->getLong()) {
            value = minimum->getLong();
        }
        if (value.getLong() > maximum->getLong()) {
            value = maximum->getLong();
        }
    } else if (value.isFloat()) {
        if (!(value.getFloat() >= minimum->getFloat())) {
            value = minimum->getFloat();
        }
        if (value.getFloat() > maximum->getFloat()) {
            value = maximum->getFloat();
        }
    }
}

VariantPtr convert(const CVariant& value, std::uint16_t type)
{
    switch (type) {
    case CVariant::eBool:
        return VariantPtr(new CVariant(value.getBool()));
    case CVariant::eLong:
        return VariantPtr(new CVariant(value.getLong()));
    default:
        return VariantPtr(new CVariant(value.getFloat()));
    }
}

VariantConstPtr constOf(const VariantPtr& value)
{
    return VariantConstPtr(value);
}

} // namespace

void CParameter::CParameterCB::onParameterChanged(CParameter*) {}

// ---- Construction ----------------------------------------------------------------------------

MMU::CUntypedMemPool& CParameter::pool()
{
    // Never destroyed: parameters held by static objects are released while the process exits.
    alignas(MMU::CUntypedMemPool) static unsigned char storage[sizeof(MMU::CUntypedMemPool)];
    static MMU::CUntypedMemPool* parameters =
        new (storage) MMU::CUntypedMemPool(kPoolSize, sizeof(CParameter), "CParameter");
    return *parameters;
}

void* CParameter::operator new(std::size_t size)
{
    TCSI_ASSERT(size == sizeof(CParameter));
    return pool().allocate();
}

void CParameter::operator delete(void* block)
{
    pool().deallocate(block);
}

CParameter::CParameter(std::uint16_t id, const VariantPtr& defaultValue, const VariantPtr& minValue,
                       const VariantPtr& maxValue)
    : m_id(id)
{
    TCSI_ASSERT(id != kNoId);
    countInstance();
    bool refused = false;
    m_default = adopt(defaultValue, "DEFAULT", refused);
    if (m_default.isNull()) {
        m_default = new CVariant();
    }
    m_min = adopt(minValue, "MIN", refused);
    m_max = adopt(maxValue, "MAX", refused);
}

CParameter::CParameter(std::uint16_t id, NoLayers) : m_id(id)
{
    TCSI_ASSERT(id != kNoId);
    countInstance();
}

CParameter::CParameter(const CParameter& other)
    : MMU::CRefCounted(other), m_id(other.m_id), m_default(other.m_default), m_max(other.m_max), m_min(other.m_min),
      m_temp(other.m_temp), m_user(other.m_user)
{
    if (other.m_additional != nullptr) {
        m_additional.reset(new CParameterAdditionalData(*other.m_additional));
    }
    countInstance();
}

CParameter::~CParameter()
{
    if (hasCount(m_id)) {
        g_instanceCounts[m_id].fetch_sub(1, std::memory_order_relaxed);
    }
}

void CParameter::countInstance()
{
    if (!hasCount(m_id)) {
        return;
    }
    const std::int32_t count = g_instanceCounts[m_id].fetch_add(1, std::memory_order_relaxed) + 1;
    std::int32_t highest = g_maxInstanceCounts[m_id].load(std::memory_order_relaxed);
    while (count > highest && !g_maxInstanceCounts[m_id].compare_exchange_weak(highest, count)) {
    }
}

ParameterPtr CParameter::clone() const
{
    return ParameterPtr(new CParameter(*this));
}

std::int32_t CParameter::getInstanceCount(std::int32_t id)
{
    return hasCount(id) ? g_instanceCounts[static_cast<std::size_t>(id)].load(std::memory_order_relaxed) : 0;
}

std::int32_t CParameter::getPeakInstanceCount(std::int32_t id)
{
    return hasCount(id) ? g_maxInstanceCounts[static_cast<std::size_t>(id)].load(std::memory_order_relaxed) : 0;
}

// ---- Reading ---------------------------------------------------------------------------------

std::uint16_t CParameter::getType() const
{
    return static_cast<std::uint16_t>(CParamInfo::getType(static_cast<std::int16_t>(m_id)));
}

std::uint32_t CParameter::getFlags() const
{
    return CParamInfo::getFlags(static_cast<std::int16_t>(m_id));
}

VariantPtr& CParameter::layerSlot(std::int32_t layer)
{
    checkLayer(layer);
    switch (layer) {
    case eDefaultLayer:
        return m_default;
    case eUserLayer:
        return m_user;
    default:
        return m_temp;
    }
}

const VariantPtr& CParameter::layerSlot(std::int32_t layer) const
{
    return const_cast<CParameter*>(this)->layerSlot(layer);
}

VariantConstPtr CParameter::getValue(std::int32_t layer, bool fallThrough) const
{
    checkLayer(layer);
    const std::int32_t lowest = fallThrough ? eDefaultLayer : layer;
    const VariantPtr* found = nullptr;
    for (std::int32_t current = layer; current >= lowest; --current) {
        if (!layerSlot(current).isNull()) {
            found = &layerSlot(current);
            break;
        }
    }
    if (found == nullptr) {
        return VariantConstPtr();
    }
    if (m_additional != nullptr && fallThrough && layer == eTemporaryLayer && hasDynamicLimit() &&
        isOutOfRange(**found)) {
        // A new view each time: a view handed out before keeps its value (see NOTE 3).
        VariantPtr view = (*found)->clone();
        clamp(*view, getMinValue(), getMaxValue());
        m_additional->setClampedView(view);
        return constOf(view);
    }
    return constOf(*found);
}

bool CParameter::isNull(std::int32_t layer, bool fallThrough) const
{
    return !isPresent(getValue(layer, fallThrough));
}

bool CParameter::hasLayerValue(std::int32_t layer) const
{
    return !layerSlot(layer).isNull();
}

bool CParameter::hasNumericValue(std::int32_t layer, bool fallThrough) const
{
    const std::uint16_t type = getType();
    return (type == CVariant::eLong || type == CVariant::eFloat) && !isNull(layer, fallThrough);
}

VariantConstPtr CParameter::getMaxValue() const
{
    if (m_additional != nullptr && !m_additional->getMaxValue().isNull()) {
        return constOf(m_additional->getMaxValue());
    }
    return constOf(m_max);
}

VariantConstPtr CParameter::getMinValue() const
{
    if (m_additional != nullptr && !m_additional->getMinValue().isNull()) {
        return constOf(m_additional->getMinValue());
    }
    return constOf(m_min);
}

bool CParameter::isMaxValueNull() const
{
    return !isPresent(constOf(m_max));
}

bool CParameter::isMinValueNull() const
{
    return !isPresent(constOf(m_min));
}

bool CParameter::hasValue(const ParameterPtr& parameter, std::int32_t layer, bool fallThrough)
{
    return !parameter.isNull() && !parameter->isNull(layer, fallThrough);
}

bool CParameter::hasValue(const ParameterConstPtr& parameter, std::int32_t layer, bool fallThrough)
{
    return !parameter.isNull() && !parameter->isNull(layer, fallThrough);
}

bool CParameter::isEqual(const CParameter& other) const
{
    return m_id == other.m_id &&
           CVariant::isEqual(getValue(eTemporaryLayer, true).get(), other.getValue(eTemporaryLayer, true).get());
}

bool CParameter::isLess(const CParameter& other) const
{
    return CVariant::isLess(getValue(eTemporaryLayer, true).get(), other.getValue(eTemporaryLayer, true).get(),
                            getType());
}

bool CParameter::hasDynamicLimit() const
{
    return m_additional != nullptr && (!m_additional->getMaxValue().isNull() || !m_additional->getMinValue().isNull());
}

bool CParameter::isOutOfRange(const CVariant& value) const
{
    return outside(value, getMinValue(), getMaxValue());
}

// ---- Changing --------------------------------------------------------------------------------

VariantPtr CParameter::adopt(const VariantPtr& value, const char* what, bool& refused) const
{
    refused = false;
    if (value.isNull()) {
        return value;
    }
    const std::uint16_t type = getType();
    if (value->isNull() || type == CVariant::eEmpty || value->getType() == type) {
        return value;
    }
    if (CVariant::isScalarType(type) && CVariant::isScalarType(value->getType())) {
        return convert(*value, type);
    }
    refused = true;
    const std::string text = std::string(CParamInfo::getName(static_cast<std::int16_t>(m_id))) + " (" +
                             std::to_string(m_id) + "): a value of type " + std::to_string(value->getType()) +
                             " is no value of type " + std::to_string(type) + ", refused for ";
    g_trace.line(TCSI::kTraceError, "Parameter ", text.c_str(), what);
    return VariantPtr();
}

void CParameter::store(VariantPtr& slot, const VariantPtr& value, const char* what)
{
    bool refused = false;
    VariantPtr adopted = adopt(value, what, refused);
    if (refused) {
        return;
    }
    slot = adopted;
    notify();
}

CParameterAdditionalData& CParameter::additionalData()
{
    if (m_additional == nullptr) {
        m_additional.reset(new CParameterAdditionalData());
    }
    return *m_additional;
}

void CParameter::notify()
{
    if (m_additional != nullptr) {
        m_additional->callbacks().notify(this);
    }
}

void CParameter::setDefaultValue(const VariantPtr& value)
{
    store(m_default, value, "DEFAULT");
}

void CParameter::setMaxValue(const VariantPtr& value)
{
    TCSI_ASSERT(!value.isNull());
    store(m_max, value, "MAX");
}

void CParameter::setMinValue(const VariantPtr& value)
{
    TCSI_ASSERT(!value.isNull());
    store(m_min, value, "MIN");
}

void CParameter::setDynamicMaxValue(const VariantPtr& value)
{
    TCSI_ASSERT(!value.isNull());
    bool refused = false;
    VariantPtr adopted = adopt(value, "run-time MAX", refused);
    if (refused) {
        return;
    }
    additionalData().setMaxValue(adopted);
    notify();
}

void CParameter::setDynamicMinValue(const VariantPtr& value)
{
    TCSI_ASSERT(!value.isNull());
    bool refused = false;
    VariantPtr adopted = adopt(value, "run-time MIN", refused);
    if (refused) {
        return;
    }
    additionalData().setMinValue(adopted);
    notify();
}

void CParameter::clearDynamicMaxValue()
{
    if (m_additional != nullptr) {
        m_additional->clearMaxValue();
        m_additional->setClampedView(VariantPtr());
    }
    notify();
}

void CParameter::clearDynamicMinValue()
{
    if (m_additional != nullptr) {
        m_additional->clearMinValue();
        m_additional->setClampedView(VariantPtr());
    }
    notify();
}

void CParameter::setUserValue(const VariantPtr& value)
{
    store(m_user, value, "USER");
}

void CParameter::setUserValue(float value)
{
    setUserValue(VariantPtr(new CVariant(value, static_cast<CVariant::EType>(getType()))));
}

void CParameter::setTempValue(const VariantPtr& value)
{
    if (value.isNull()) {
        m_temp = VariantPtr();
        notify();
        return;
    }
    bool refused = false;
    VariantPtr adopted = adopt(value, "TEMP", refused);
    if (refused) {
        return;
    }
    if (isOutOfRange(*adopted)) {
        if (hasDynamicLimit() && !m_temp.isNull()) {
            // Outside the run-time range while TEMP holds a value: dropped (see NOTE 2).
            return;
        }
        // Clamped as a copy: the given variant may be shared.
        VariantPtr clamped = adopted->clone();
        clamp(*clamped, constOf(m_min), constOf(m_max));
        m_temp = clamped;
        notify();
        return;
    }
    const VariantPtr old = m_temp;
    m_temp = adopted;
    if (old.isNull() || !CVariant::isEqual(old.get(), adopted.get())) {
        notify();
    }
}

void CParameter::setRequestedTempValue(const VariantPtr& value)
{
    if (value.isNull() || !CVariant::isScalarType(value->getType()) || !CVariant::isScalarType(getType())) {
        setTempValue(value);
        return;
    }
    m_temp = value;
    notify();
}

void CParameter::setTempValue(float value)
{
    setTempValue(VariantPtr(new CVariant(value, static_cast<CVariant::EType>(getType()))));
}

void CParameter::setTempValue(std::int32_t value)
{
    setTempValue(static_cast<float>(value));
}

void CParameter::setTempValue(bool value)
{
    setTempValue(value ? 1.0f : 0.0f);
}

void CParameter::clearTempValue()
{
    m_temp = VariantPtr();
    notify();
}

bool CParameter::clearLayer(std::int32_t layer)
{
    checkLayer(layer);
    TCSI_ASSERT(layer != eDefaultLayer);
    bool cleared = false;
    if (layer == eUserLayer) {
        if ((getFlags() & kUserClearableFlag) != 0 && !m_user.isNull()) {
            m_user = VariantPtr();
            cleared = true;
        }
    } else {
        cleared = !m_temp.isNull();
        m_temp = VariantPtr();
    }
    if (cleared) {
        notify();
    }
    return cleared;
}

void CParameter::addCallback(CParameterCB* callback)
{
    if (callback != nullptr) {
        additionalData().callbacks().add(callback);
    }
}

void CParameter::removeCallback(CParameterCB* callback)
{
    if (m_additional != nullptr) {
        m_additional->callbacks().remove(callback);
    }
}

bool CParameter::parseName(const std::string& text, std::int32_t& id, std::int32_t& layer)
{
    std::vector<std::string> pieces;
    BTI::splitString(text, "::", pieces);
    id = pieces.empty() ? -1 : CParamInfo::getId(pieces[0].c_str());
    layer = eTemporaryLayer;
    if (pieces.size() == 2) {
        static constexpr const char* kLayerNames[] = {"DEFAULT", "USER", "TEMP"};
        for (std::int32_t index = 0; index < kLayerCount; ++index) {
            if (pieces[1] == kLayerNames[index]) {
                layer = index;
            }
        }
    }
    return id != -1;
}

// ---- CParameter::CStreamer -------------------------------------------------------------------

namespace {

// The XMLENV names of MIN, MAX, DEFAULT, USER and TEMP, in stream order.
constexpr const char* kXmlenvNames[] = {"Min", "Max", "Def", "Usr", "Tmp"};
// The "VARIANT" attributes of the other forms: MIN, DEFAULT, MAX.
constexpr const char* kVariantNames[] = {"MIN_VALUE", "VALUE", "MAX_VALUE"};

} // namespace

CParameter::CStreamer::CStreamer(ParameterPtr* parameter) : m_parameter(parameter)
{
    TCSI_ASSERT(parameter != nullptr);
}

SERI::IInputStreamer& CParameter::CStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    m_reading = true;
    SERI::ISerContext& context = streamer.getContext();
    read(context);
    m_reading = false;
    streamer.endObject();
    return streamer;
}

void CParameter::CStreamer::serialize(SERI::ISerContext& context)
{
    if (m_reading) {
        read(context);
    } else {
        write(context);
    }
}

void CParameter::CStreamer::write(SERI::ISerContext& context)
{
    TCSI_ASSERT(!m_parameter->isNull());
    CParameter& parameter = **m_parameter;
    std::uint16_t id = parameter.m_id;
    if (SERI::isXmlenv(context)) {
        SERI::addSimple(context, "ID", id);
        const VariantPtr values[] = {parameter.m_min, parameter.m_max, parameter.m_default, parameter.m_user,
                                     parameter.m_temp};
        for (std::size_t index = 0; index < std::size(values); ++index) {
            if (!values[index].isNull() && !values[index]->isNull()) {
                CVariant::CStreamer::declareValue(context, kXmlenvNames[index], *values[index]);
            }
        }
        return;
    }
    SERI::addSimple(context, "PARAM_ID", id);
    VariantPtr values[] = {parameter.m_min, parameter.m_default, parameter.m_max};
    for (std::size_t index = 0; index < std::size(values); ++index) {
        CVariant::CStreamer variant(&values[index]);
        SERI::CComplexAttribute attribute(kVariantNames[index], &variant);
        context.addComplex(attribute);
    }
}

void CParameter::CStreamer::read(SERI::ISerContext& context)
{
    *m_parameter = ParameterPtr();
    const bool xmlenv = SERI::isXmlenv(context);
    std::uint16_t id = kNoId;
    SERI::addSimple(context, xmlenv ? "ID" : "PARAM_ID", id);
    const bool known = CParamInfo::getType(static_cast<std::int16_t>(id)) != CVariant::eEmpty;

    // Read in full even for an unknown id, so that a stream stays in step.
    VariantPtr min;
    VariantPtr max;
    VariantPtr def;
    VariantPtr usr;
    VariantPtr tmp;
    if (xmlenv) {
        if (known) {
            const auto type = static_cast<CVariant::EType>(CParamInfo::getType(static_cast<std::int16_t>(id)));
            VariantPtr* slots[] = {&min, &max, &def, &usr, &tmp};
            for (std::size_t index = 0; index < std::size(slots); ++index) {
                if (context.hasAttribute(kXmlenvNames[index])) {
                    *slots[index] = new CVariant(type);
                    CVariant::CStreamer::declareValue(context, kXmlenvNames[index], **slots[index]);
                }
            }
        }
    } else {
        VariantPtr* slots[] = {&min, &def, &max};
        for (std::size_t index = 0; index < std::size(slots); ++index) {
            CVariant::CStreamer variant(slots[index]);
            SERI::CComplexAttribute attribute(kVariantNames[index], &variant);
            context.addComplex(attribute);
        }
    }
    if (!known) {
        g_trace.line(TCSI::kTraceError, "Parameter: no parameter has the id ", std::to_string(id).c_str(),
                     ", not read");
        return;
    }
    ParameterPtr parameter(new CParameter(id, NoLayers{}));
    bool refused = false;
    parameter->m_min = parameter->adopt(min, "MIN", refused);
    parameter->m_max = parameter->adopt(max, "MAX", refused);
    parameter->m_default = parameter->adopt(def, "DEFAULT", refused);
    if (parameter->m_default.isNull()) {
        // DEFAULT always holds a variant, as after the constructor (see NOTE 4).
        parameter->m_default = new CVariant();
    }
    parameter->m_user = parameter->adopt(usr, "USER", refused);
    parameter->m_temp = parameter->adopt(tmp, "TEMP", refused);
    // A parameter read from a stream (a message from the PC, a stored or imported set) is outside
    // input: one that holds a value the gate refuses is not read.
    if (!CParamValueGate::admit(*parameter, "Parameter read")) {
        return;
    }
    *m_parameter = parameter;
}

} // namespace PARI

// NOTE 1: A change that reaches a parameter from outside (a stored set, a change message from
// the PC link) may carry a value of another type than the dictionary gives the parameter. Such a
// value is converted before it is stored, so that every reader finds the parameter's own type;
// what does not convert (a text for a number, a vector for a text) is refused with an Error
// trace and the layer keeps its value.
//
// NOTE 2: setTempValue holds a value outside the effective range (run-time limits first) as
// follows. Without a run-time limit the value is clamped into the static range and stored.
// With one, a value for an empty TEMP is clamped into the static range only and stored (its
// visible value is clamped by getValue), and a value for a TEMP that holds one is dropped
// without a notification: the effective value shows the outcome. The clamp works on a copy, so
// a variant that the caller shares is never changed.
//
// NOTE 3: The machine kept one clamped view per parameter and overwrote it in place on every
// read, so a value handed out earlier changed under its holder. Each read that clamps makes a
// new view; the parameter keeps the last one.
//
// NOTE 5: An increment by a float step (a UI action's step, whatever the parameter's type) asks for
// the exact sum: 10 + 2.7 on a long parameter is a request for 12.7, not for 12. The request is a
// copy of the last known parameter that only travels to the owner; converted on the way, the
// owner could never round, hold or refuse the sum by its own rule. The owner's own parameter
// converts it when the request is applied to it (NOTE 1), so every stored value keeps its type.
//
// NOTE 4: A parameter read from a stream whose input gives no DEFAULT value gets an empty
// variant there, as the constructor gives one. Every parameter then answers a TEMP value with
// fall-through, so that applying a change that came from outside never reaches the assertions
// that guard this for the code's own callers.
