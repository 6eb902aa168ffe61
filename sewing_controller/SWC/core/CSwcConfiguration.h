/*
 * One key list drives the whole configuration object. It is expanded below into the members with
 * their start values and into the read accessors, and in the .cpp into the serialisation calls, so
 * the three cannot drift apart. The list takes two callbacks, and a key's choice between them
 * decides only whether it can be read from outside. serialize() is the way in for stored values
 * and the accessors are the way out; there are no setters for single keys. The class holds no
 * lock, so the load has to be complete before the first accessor is called.
 */
#pragma once
// The sewing controller's tuning switches and values: command getter and processor features,
// notification time-outs, speed and axis switches, test pins, the resolutions that fit pattern
// parameters to the axes and the thread-tension shifter offsets. Filled once from the store
// (class "SWC::CSwcConfiguration", object 1) and only read afterwards.
// Thread: loaded on the persistence manager's thread while the controller's thread waits, then read
// on the sewing-controller manager's thread only. Owned by the controller core.
#include "framework/statecharts/FwReactive.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

// The stored keys in their stored order: KEY(type, name, value at construction) has a read accessor
// get<name>; HIDDEN(...) is stored and read back but has none. Keys that the store alone gives a
// meaning start from false, 0 or 0.0 so that they hold a defined value before the load.
#define KVD_SWC_CONFIGURATION_KEYS(KEY, HIDDEN)                                                                        \
    KEY(bool, SendParameterAnyway, false)                                                                              \
    KEY(bool, EnableGetSeparatedCoords, false)                                                                         \
    KEY(bool, EnableElementTreeProcessor, false)                                                                       \
    KEY(bool, HandleReverseSewingImmediately, false)                                                                   \
    KEY(bool, HandleBacksteppingImmediately, false)                                                                    \
    HIDDEN(bool, UseOnTheFlyElongationAndDensity, false)                                                               \
    HIDDEN(bool, UseElongationAndDensity, false)                                                                       \
    KEY(bool, UseRealAbsXMaxStroke, false)                                                                             \
    KEY(bool, UseMsgQueue, false)                                                                                      \
    KEY(bool, UseEventsForNotifyImmediatelyBeforeStart, false)                                                         \
    KEY(std::int32_t, ElongationProcessDelayTimeInMs, 300)                                                             \
    KEY(float, DragAndDropRegularSize, 10.0f)                                                                          \
    KEY(bool, WantFadeAndBreak, false)                                                                                 \
    KEY(bool, WantGetSnapShot, false)                                                                                  \
    KEY(bool, HotSnapShotNotificationEnabled, false)                                                                   \
    KEY(std::uint16_t, NotificationTimeOutMsgParameterChangedQueue, 333)                                               \
    KEY(std::uint16_t, NotificationTimeOutSnapShotEnabled, 333)                                                        \
    KEY(std::uint16_t, NotificationTimeOutSnapShotDisabled, 100)                                                       \
    KEY(bool, IgnoreSpeedRestrictions, false)                                                                          \
    KEY(bool, SpeedCheckRequired, false)                                                                               \
    KEY(std::uint16_t, NeedleBarClutchSpeedRestriction, 1200)                                                          \
    KEY(float, BalanceXResolution, 0.0f)                                                                               \
    KEY(float, BalanceYResolution, 0.0f)                                                                               \
    KEY(float, RestrictedRangeXTolerance, 0.0f)                                                                        \
    KEY(float, RestrictedRangeYTolerance, 0.0f)                                                                        \
    KEY(bool, SetNeedleBarClutchInvolvedAlways, false)                                                                 \
    KEY(std::string, TriggerPointForAbsoluteCoordsProcessing, "FFY_Enable")                                            \
    KEY(std::string, TriggerPointForRelativeCoordsProcessing, "NPX_Enable")                                            \
    KEY(std::int32_t, ScalingDelayTime, 100)                                                                           \
    KEY(bool, ScalingDelayAscendingActive, false)                                                                      \
    KEY(bool, ScalingDelayDescendingActive, false)                                                                     \
    KEY(bool, MappingSewThreadTensionToKvdThreadTensionIsActive, false)                                                \
    KEY(bool, MappingSewPresserFootPressureToKvdPresserFootPressureIsActive, false)                                    \
    KEY(std::uint16_t, BackSteppingHistorySize, 100)                                                                   \
    KEY(bool, NotifyDifferentMaxTraversingRangeOnly, false)                                                            \
    KEY(std::string, TestPin1, "")                                                                                     \
    KEY(std::string, TestPin2, "")                                                                                     \
    KEY(bool, UseOldUspNotification, false)                                                                            \
    KEY(bool, UseTieUpSecuringStitchesAfterThreadCutter, false)                                                        \
    KEY(bool, FitScaleXToResolution, false)                                                                            \
    KEY(bool, FitScaleYToResolution, false)                                                                            \
    KEY(bool, FitCuttingSpaceWidthToResolution, false)                                                                 \
    KEY(bool, FitScaleXToGUIResolution, false)                                                                         \
    KEY(float, ScaleXGUIResolution, 0.0f)                                                                              \
    KEY(bool, FitScaleYToGUIResolution, false)                                                                         \
    KEY(float, ScaleYGUIResolution, 0.0f)                                                                              \
    KEY(bool, FitCuttingSpaceWidthToGUIResolution, false)                                                              \
    KEY(float, CuttingSpaceWidthGUIResolution, 0.0f)                                                                   \
    KEY(bool, UseDefaultThreadTension, false)                                                                          \
    KEY(float, DefaultThreadTension, 0.0f)                                                                             \
    KEY(std::string, DefaultThreadTensionShifter, "")                                                                  \
    KEY(float, DefaultThreadTensionShifterEmphasis, 0.0f)                                                              \
    KEY(float, EmpiricalTTShifterOffsetForNeedleBarStrokeMm0, 0.0f)                                                    \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm1, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm2, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm3, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm4, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm5, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm6, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm7, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm8, 0.0f)                                                                   \
    KEY(float, EmpTTShifterOffsetFNBStrokeMm9, 0.0f)                                                                   \
    KEY(bool, StepStitchTTShifterOffsetInterpolated, false)                                                            \
    KEY(bool, StepStitchTTShifterIsEnabled, false)                                                                     \
    KEY(float, StepStitchTTShifterOffsetSL0_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL0_3, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL0_5, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL1_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL1_5, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL2_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL2_5, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL3_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL4_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL5_0, 0.0f)                                                                   \
    KEY(float, StepStitchTTShifterOffsetSL6_0, 0.0f)                                                                   \
    KEY(bool, PracticalStitchTTShifterOffsetInterpolated, false)                                                       \
    KEY(bool, PracticalStitchTTShifterIsEnabled, false)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB0, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB1, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB2, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB3, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB4, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB5, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB6, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB7, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB8, 0.0f)                                                                \
    KEY(float, PracticalStitchTTShifterOffsetSB9, 0.0f)                                                                \
    KEY(bool, DecorativeStitchTTShifterOffsetInterpolated, false)                                                      \
    KEY(bool, DecorativeStitchTTShifterIsEnabled, false)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB0, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB1, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB2, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB3, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB4, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB5, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB6, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB7, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB8, 0.0f)                                                               \
    KEY(float, DecorativeStitchTTShifterOffsetSB9, 0.0f)

namespace SWC {

// Combines a reactive base, which ties the object to a thread, with the complex-type interface
// that persistence works through. One line in the key list is all a key needs: KEY(std::int32_t,
// ScalingDelayTime, 100) becomes the member m_ScalingDelayTime starting at 100, the accessor
// getScalingDelayTime() and the attribute "ScalingDelayTime". A new key also means raising
// kKeyCount by hand, because that number is a literal and is not derived from the list.
class CSwcConfiguration : public FwReactive, public SERI::IComplexType {
public:
    // Together with the object id this names the stored object. It is a literal and does not
    // follow the C++ name, so renaming the class leaves the stored identity alone, while editing
    // the text would stop it matching objects stored under the present name.
    static constexpr const char* kTypeName = "SWC::CSwcConfiguration";
    // Also the start value of m_objectId, so an object that was never given another id reports 1.
    static constexpr std::uint16_t kObjectId = 1;
    // The number of stored keys; the stored form holds every one of them, in the order above.
    static constexpr int kKeyCount = 99;

    // The thread of the reactive base; the object has no states and takes no events.
    explicit CSwcConfiguration(FwThread* thread = nullptr);

// Returns by value. For the numeric and bool keys that costs nothing worth noting; for the
// std::string keys, such as TriggerPointForAbsoluteCoordsProcessing, each call makes a copy that
// stays valid independently of this object. The name is pasted unchanged, underscores included, so
// StepStitchTTShifterOffsetSL0_3 is read with getStepStitchTTShifterOffsetSL0_3(). init is not
// used in this expansion but has to be accepted, because the list passes three arguments to its
// callbacks.
#define KVD_SWC_CONFIGURATION_GETTER(type, name, init)                                                                 \
    type get##name() const                                                                                             \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }
// Expands to nothing. It is used for the two HIDDEN keys, UseOnTheFlyElongationAndDensity and
// UseElongationAndDensity, which keep their member and their place in the stored order. Turning
// one of them into a KEY line adds an accessor and leaves the stored form as it is.
#define KVD_SWC_CONFIGURATION_NO_GETTER(type, name, init)
    // Yields 97 accessors for the 99 keys. The callback macros are undefined straight afterwards
    // so that they do not leak into the files that include this header; the list macro itself has
    // to stay defined, because the .cpp expands it again.
    KVD_SWC_CONFIGURATION_KEYS(KVD_SWC_CONFIGURATION_GETTER, KVD_SWC_CONFIGURATION_NO_GETTER)
#undef KVD_SWC_CONFIGURATION_GETTER
#undef KVD_SWC_CONFIGURATION_NO_GETTER

    // SERI::IComplexType: the 99 keys, each a mandatory simple attribute. Version 0.
    const char* getName() const override
    {
        // Points to a string literal, which lives as long as the process; the caller must not free
        // it.
        return kTypeName;
    }
    // Goes through the list from top to bottom, HIDDEN keys included, so the order of the lines is
    // the order in which the attributes are handed over. Moving, renaming or removing a line
    // therefore changes the stored form, and as the attributes are mandatory, data stored before
    // such a change no longer fits. It is not const because loading writes into the members.
    void serialize(SERI::ISerContext& context) override;
    // Gives the id set last. It is the object's own value, not the constant, so it can differ from
    // kObjectId after setObjectId().
    std::uint16_t getObjectId() const override
    {
        return m_objectId;
    }
    // Takes any 16-bit value without a check, 0 included, and touches none of the configuration
    // keys.
    void setObjectId(std::uint16_t objectId) override
    {
        m_objectId = objectId;
    }

private:
    // Kept outside the key list on purpose of identity: serialize() does not hand it over as an
    // attribute, and it is not counted in kKeyCount. It changes through setObjectId() only.
    std::uint16_t m_objectId = kObjectId;
// Puts the start value into a default member initialiser, so the constructor needs no list of its
// own and a key cannot be left without a value. The literal is converted to the member's type:
// "FFY_Enable" becomes a std::string. With this form of initialisation a number too large for its
// type is not an error but wraps, so 70000 for a std::uint16_t key would start as 4464; the
// present 16-bit values, 100, 333 and 1200, fit.
#define KVD_SWC_CONFIGURATION_MEMBER(type, name, init) type m_##name = init;
    // The same callback is passed twice, so hidden keys get a member too. serialize() depends on
    // that, since its own expansion names m_<key> for each line of the list. The members are
    // declared after the accessors that use them, which C++ allows because member function bodies
    // are compiled as if the class were already complete.
    KVD_SWC_CONFIGURATION_KEYS(KVD_SWC_CONFIGURATION_MEMBER, KVD_SWC_CONFIGURATION_MEMBER)
#undef KVD_SWC_CONFIGURATION_MEMBER
};

} // namespace SWC
