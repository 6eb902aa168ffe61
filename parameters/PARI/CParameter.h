#pragma once
// One parameter of the dictionary as the components see it: its id, the value layers DEFAULT,
// USER and TEMP, a static range, an optional run-time range that narrows the visible TEMP value,
// and the callbacks of its holders. Parameters come from the pool "CParameter" and are shared by
// counted pointers; copies share their variants, and a changed layer gets a new variant. The
// count may change on any thread; values, callbacks and notifications run unlocked on the thread
// that changes the parameter.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRcPtrConst.h"
#include "framework/MMU/CRefCounted.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace MMU {
class CUntypedMemPool;
}

namespace PARI {

class CParameter;
class CParameterAdditionalData;
using ParameterPtr = MMU::CRcPtr<CParameter>;
using ParameterConstPtr = MMU::CRcPtrConst<CParameter>;

class CParameter : public MMU::CRefCounted {
public:
    enum ELayer : std::int32_t {
        eDefaultLayer = 0,
        eUserLayer = 1,
        eTemporaryLayer = 2,
    };
    static constexpr std::int32_t kLayerCount = 3;
    // The ids of the instance statistics: 0 to kMaxId inclusive.
    static constexpr std::int32_t kMaxId = 615;
    // The id no parameter may have.
    static constexpr std::uint16_t kNoId = 0xFFFF;
    // The dictionary flag that lets the USER layer be cleared.
    static constexpr std::uint32_t kUserClearableFlag = 0x02;
    // Blocks of the pool "CParameter".
    static constexpr std::uint32_t kPoolSize = 25000;

    // The change interface of a parameter's holders (parameter sets, packers, the EEPROM
    // archive). Called synchronously on the thread that changed the parameter.
    class CParameterCB {
    public:
        virtual ~CParameterCB() = default;
        virtual void onParameterChanged(CParameter* parameter);
    };

    class CStreamer;

    // The default, minimum and maximum are shared (each may be absent; an absent default becomes
    // an empty variant, so DEFAULT always holds one). kNoId is a programming error (assertion).
    // Values of another type than the dictionary's are converted as by setDefaultValue.
    explicit CParameter(std::uint16_t id, const VariantPtr& defaultValue = VariantPtr(),
                        const VariantPtr& minValue = VariantPtr(), const VariantPtr& maxValue = VariantPtr());
    // Shares every layer and limit; takes the run-time range, not the clamped view nor the
    // callbacks.
    CParameter(const CParameter& other);
    CParameter& operator=(const CParameter&) = delete;

    // From the pool "CParameter"; a size other than the class's is a programming error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static MMU::CUntypedMemPool& pool();

    // A new copy from the pool (see the copy constructor).
    ParameterPtr clone() const;

    std::uint16_t getId() const { return m_id; }
    // The dictionary type of the id; 0 when the id is not in the dictionary.
    std::uint16_t getType() const;
    // The dictionary flags of the id.
    std::uint32_t getFlags() const;

    // The variant of the layer; with fall-through that of the first layer from the asked one down
    // to DEFAULT that holds one; absent when none does. TEMP with fall-through is seen clamped
    // into the run-time range when one is set (a new variant each time; the stored one stays).
    // A layer outside 0 to 2 is a programming error (assertion), here and below.
    VariantConstPtr getValue(std::int32_t layer, bool fallThrough) const;
    // getValue gives no variant or an empty one.
    bool isNull(std::int32_t layer, bool fallThrough) const;
    // The layer itself holds a variant.
    bool hasLayerValue(std::int32_t layer) const;
    // The dictionary type is long or float and isNull is false.
    bool hasNumericValue(std::int32_t layer, bool fallThrough) const;
    // The run-time limit when set, else the static one; absent when neither is.
    VariantConstPtr getMaxValue() const;
    VariantConstPtr getMinValue() const;
    // The static limit is missing or empty (the run-time range is not asked).
    bool isMaxValueNull() const;
    bool isMinValueNull() const;
    static bool hasValue(const ParameterPtr& parameter, std::int32_t layer, bool fallThrough);
    static bool hasValue(const ParameterConstPtr& parameter, std::int32_t layer, bool fallThrough);
    // Same id and equal effective values (TEMP with fall-through).
    bool isEqual(const CParameter& other) const;
    bool operator==(const CParameter& other) const { return isEqual(other); }
    // The effective values compared as the dictionary type of this parameter.
    bool isLess(const CParameter& other) const;

    // Live parameter objects of the id, and the most there ever were; 0 for ids beyond kMaxId.
    static std::int32_t getInstanceCount(std::int32_t id);
    static std::int32_t getPeakInstanceCount(std::int32_t id);

    // Every setter below notifies the callbacks unless it says otherwise. A value of another
    // type than the dictionary's is converted first (boolean, long and float into each other); a
    // value that cannot be converted is refused with an Error trace and changes nothing (see
    // NOTE 1 in the .cpp). Empty variants and parameters whose id the dictionary lacks take any
    // value.

    // An absent variant empties DEFAULT.
    void setDefaultValue(const VariantPtr& value);
    // An absent variant is a programming error (assertion).
    void setMaxValue(const VariantPtr& value);
    void setMinValue(const VariantPtr& value);
    // The run-time range; an absent variant is a programming error (assertion).
    void setDynamicMaxValue(const VariantPtr& value);
    void setDynamicMinValue(const VariantPtr& value);
    // Drop the run-time limit (and the clamped view); notify even when none was set.
    void clearDynamicMaxValue();
    void clearDynamicMinValue();
    // No range check; an absent variant empties USER.
    void setUserValue(const VariantPtr& value);
    void setUserValue(CVariant* value) { setUserValue(VariantPtr(value)); }
    // A variant of the dictionary type made from the float; a dictionary type other than
    // boolean, long or float is a programming error (assertion).
    void setUserValue(float value);
    // See NOTE 2 in the .cpp: the value is held to the range, and while a run-time limit is set
    // a value outside it replaces only an empty TEMP. An absent variant empties TEMP. An equal
    // value notifies nobody.
    void setTempValue(const VariantPtr& value);
    void setTempValue(CVariant* value) { setTempValue(VariantPtr(value)); }
    // A variant of the dictionary type made from the float (a long passes through a float, a
    // boolean is 1.0 or 0.0); other dictionary types are a programming error (assertion).
    void setTempValue(float value);
    void setTempValue(std::int32_t value);
    void setTempValue(bool value);
    // Puts the scalar into TEMP as it is, without the conversion to the dictionary type and
    // without the range: for a change request that carries a float step's exact sum to the
    // parameter's owner, which converts it as it takes the request in (see NOTE 5 in the .cpp).
    // A value that is not a scalar is refused as setTempValue refuses it.
    void setRequestedTempValue(const VariantPtr& value);
    void clearTempValue();
    // DEFAULT is a programming error (assertion). USER is cleared only when the dictionary
    // flags have kUserClearableFlag; TEMP always. True (and a notification) when a value went.
    bool clearLayer(std::int32_t layer);

    // A callback is kept once, in order of registration; null is ignored.
    void addCallback(CParameterCB* callback);
    void removeCallback(CParameterCB* callback);

    // "NAME" or "NAME::LAYER": id becomes the dictionary id of NAME (-1 when unknown) and layer
    // 2, or 0, 1, 2 for a second piece "DEFAULT", "USER", "TEMP". True when the id is known.
    static bool parseName(const std::string& text, std::int32_t& id, std::int32_t& layer);

protected:
    ~CParameter() override;

private:
    friend class CStreamer;
    struct NoLayers {};

    // A parameter read from a stream: every layer and limit empty.
    CParameter(std::uint16_t id, NoLayers);

    // The value converted to the dictionary type; null when absent or refused (refused is set).
    VariantPtr adopt(const VariantPtr& value, const char* what, bool& refused) const;
    // Puts the adopted value into the slot and notifies; nothing when the value is refused.
    void store(VariantPtr& slot, const VariantPtr& value, const char* what);
    VariantPtr& layerSlot(std::int32_t layer);
    const VariantPtr& layerSlot(std::int32_t layer) const;
    CParameterAdditionalData& additionalData();
    bool hasDynamicLimit() const;
    // Against the effective range (run-time limits first).
    bool isOutOfRange(const CVariant& value) const;
    void notify();
    void countInstance();

    std::uint16_t m_id;
    std::unique_ptr<CParameterAdditionalData> m_additional;
    VariantPtr m_default;
    VariantPtr m_max;
    VariantPtr m_min;
    VariantPtr m_temp;
    VariantPtr m_user;
};

// Streams a parameter bound to the address of a parameter pointer as the complex type
// "Parameter". In the XMLENV dialect: "ID", then "Min", "Max", "Def", "Usr", "Tmp" for each limit
// and layer that holds a value; in every other form: "PARAM_ID", then "MIN_VALUE", "VALUE"
// (DEFAULT) and "MAX_VALUE" as "VARIANT" objects. Reading puts a new parameter into the pointer;
// an id that the dictionary lacks is traced as an Error and leaves it empty. Lives for one
// streaming operation.
class CParameter::CStreamer : public SERI::IComplexType {
public:
    // A null address is a programming error (assertion).
    explicit CStreamer(ParameterPtr* parameter);

    const char* getName() const override { return "Parameter"; }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Writes the bound parameter (which must be there, assertion) unless readFrom is running.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    void read(SERI::ISerContext& context);
    void write(SERI::ISerContext& context);

    ParameterPtr* m_parameter;
    bool m_reading = false;
    std::uint16_t m_objectId = 0;
};

} // namespace PARI
