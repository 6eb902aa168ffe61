#pragma once
// The condition items: the single facts about the sewing tools and the machine state (a foot
// attached, a hoop fitted, the feed dog lowered) that the condition sets combine. Each has a fixed
// name, used by the configuration, the condition messages and the scripts; the enumerator is the
// name with an "e" before it. Thread: any.
#include <cstdint>
#include <string>

namespace CCVI {

enum EConditionItem : std::int32_t {
    UNDEFINED = 0,
    eAdequateSewingTool = 1,
    eSuitableSewingCoordinates = 2,
    eZrlFootAttached = 3,
    eValidEbyStitchPos = 4,
    eAttachEmbroideryModule = 5,
    eModuleConnectionOk = 6,
    eEmbroideryModuleReady = 7,
    eEmbroideryModuleReadyForCommand = 8,
    eEmbroideryModuleCalibrated = 9,
    eEmbroideryValidQuindarelHoop = 10,
    eTiberHoopUpper = 11,
    eTiberHoopMiddle = 12,
    eTiberHoopLower = 13,
    eAttachEmbroideryHoop = 14,
    eAttachEmbroideryPresserFoot = 15,
    eAttachLargeHoop = 16,
    eDetachEmbroideryHoop = 17,
    eFeedDogLowered = 18,
    eFeedDogRaised = 19,
    eNeedleZPositionTop = 20,
    eOpticalFilterSet = 21,
    ePresserFootLowered = 22,
    ePresserFootRaised = 23,
    eRepositionToTiberHoopLower = 24,
    eRepositionToTiberHoopMiddle = 25,
    eRepositionToTiberHoopUpper = 26,
    eThreaderLowered = 27,
    eThreaderRaised = 28,
    eLowerBobbinRecognized = 29,
    ePresserFootNeedleBarClearance = 30,
    ePresserFootFeedDogClearance = 31,
    ePresserFootUpperFeedYClearance = 32,
    eUpperThreadInserted = 33,
    eUpperThreadNotInserted = 34,
    eLowerThreadInserted = 35,
    eLowerThreadNotInserted = 36,
    eMainDriveUnblocked = 37,
    eLowerBobbinThreadedCorrectly = 38,
    eLowerThreadLevelOk = 39,
    eThreaderClearance = 40,
    eCNSUnblocked = 41,
    eSwivelClosed = 42,
    eHookTurnedIn = 43,
    eThreadTensionOk = 44,
    eThreadTensionNotTooLow = 45,
    eThreadTensionNotTooHigh = 46,
    ePreparedForSewing = 47,
    eMainShaftPositionSynchronized = 48,
    eAttachLargeHoopToCalibrate = 49,
    eAttachTiberHoopToCalibrate = 50,
    eAttachCorvoHoopToCalibrate = 51,
    eUpperFeedDeactivated = 52,
    eUpperFeedActivated = 53,
    eUpperThreadPreloadSensorNotTriggered = 54,
    ePunchToolsClearance = 55,
    eCutToolsClearance = 56,
    eCrystalToolsClearance = 57,
    ePaintToolsClearance = 58,
    eCrystalFillLevelReached = 59,
    eRemoveCrystalContainer = 60,
    eThreadlessStitchingActivated = 61,
    eThreadlessStitchingDeactivated = 62,
    eSelectedPresserfootFitsToOptic = 63,
    eFalse = 64,
    LAST_ENUM = 65,
};

// The item of that name, compared exactly (letter case too) with the names in item order; 0
// when no name matches. Since 0 also means "not found", "UNDEFINED" names no item.
EConditionItem getConditionItem(const std::string& name);
// The name of the item; "" outside 0 to 64.
const char* getConditionItemName(std::int32_t item);

} // namespace CCVI
