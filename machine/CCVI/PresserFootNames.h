#pragma once
// The catalogue names of the special presser feet, as presser-foot selection writes them into
// KVD_PRESSER_FOOT_NAME: the condition checks compare the mounted foot with them. Short catalogue
// designations of our own choice. Thread: any.
namespace CCVI {

constexpr const char* kPunchPresserFootName = "45P";
constexpr const char* kCutWorkPresserFootName = "46C";
constexpr const char* kCrystalWorkPresserFootName = "47K";
constexpr const char* kPaintWorkPresserFootName = "48M";
// The name that also counts as the punch foot, the needle and the plate of the punch tools.
constexpr const char* kPunchToolName = "PUNCH";

} // namespace CCVI
