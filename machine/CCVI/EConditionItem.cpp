/*
 * Translates between condition items and their fixed names through one table whose index is the
 * item's number. Looking up a name scans the table, and looking up a number indexes it, so both
 * directions agree as long as the table keeps the enumerator order. For example, "FeedDogRaised"
 * stands at index 19 and gives eFeedDogRaised.
 */
#include "machine/CCVI/EConditionItem.h"

#include <cstddef>
#include <iterator>

namespace CCVI {

namespace {
// Indexed by the item.
constexpr const char* kConditionItemNames[] = {
    "UNDEFINED",
    "AdequateSewingTool",
    "SuitableSewingCoordinates",
    "ZrlFootAttached",
    "ValidEbyStitchPos",
    "AttachEmbroideryModule",
    "ModuleConnectionOk",
    "EmbroideryModuleReady",
    "EmbroideryModuleReadyForCommand",
    "EmbroideryModuleCalibrated",
    "EmbroideryValidQuindarelHoop",
    "TiberHoopUpper",
    "TiberHoopMiddle",
    "TiberHoopLower",
    "AttachEmbroideryHoop",
    "AttachEmbroideryPresserFoot",
    "AttachLargeHoop",
    "DetachEmbroideryHoop",
    "FeedDogLowered",
    "FeedDogRaised",
    "NeedleZPositionTop",
    "OpticalFilterSet",
    "PresserFootLowered",
    "PresserFootRaised",
    "RepositionToTiberHoopLower",
    "RepositionToTiberHoopMiddle",
    "RepositionToTiberHoopUpper",
    "ThreaderLowered",
    "ThreaderRaised",
    "LowerBobbinRecognized",
    "PresserFootNeedleBarClearance",
    "PresserFootFeedDogClearance",
    "PresserFootUpperFeedYClearance",
    "UpperThreadInserted",
    "UpperThreadNotInserted",
    "LowerThreadInserted",
    "LowerThreadNotInserted",
    "MainDriveUnblocked",
    "LowerBobbinThreadedCorrectly",
    "LowerThreadLevelOk",
    "ThreaderClearance",
    "CNSUnblocked",
    "SwivelClosed",
    "HookTurnedIn",
    "ThreadTensionOk",
    "ThreadTensionNotTooLow",
    "ThreadTensionNotTooHigh",
    "PreparedForSewing",
    "MainShaftPositionSynchronized",
    "AttachLargeHoopToCalibrate",
    "AttachTiberHoopToCalibrate",
    "AttachCorvoHoopToCalibrate",
    "UpperFeedDeactivated",
    "UpperFeedActivated",
    "UpperThreadPreloadSensorNotTriggered",
    "PunchToolsClearance",
    "CutToolsClearance",
    "CrystalToolsClearance",
    "PaintToolsClearance",
    "CrystalFillLevelReached",
    "RemoveCrystalContainer",
    "ThreadlessStitchingActivated",
    "ThreadlessStitchingDeactivated",
    "SelectedPresserfootFitsToOptic",
    "False",
};
// Catches a name added or left out without its enumerator. Two swapped names keep the size and
// pass, so the order must be kept by hand.
static_assert(std::size(kConditionItemNames) == LAST_ENUM);
} // namespace

EConditionItem getConditionItem(const std::string& name)
{
    // Starts at 1 so that the text "UNDEFINED" is not found as an item but falls through to the
    // not-found result.
    for (std::int32_t item = 1; item < LAST_ENUM; ++item) {
        if (name == kConditionItemNames[item]) {
            return static_cast<EConditionItem>(item);
        }
    }
    return UNDEFINED;
}

const char* getConditionItemName(std::int32_t item)
{
    // The number may come from outside the enumeration, so both ends are checked before indexing;
    // LAST_ENUM itself is already past the table.
    if (item < 0 || item >= LAST_ENUM) {
        return "";
    }
    return kConditionItemNames[item];
}

} // namespace CCVI
