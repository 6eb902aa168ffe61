#pragma once
// Package-internal: the settings files that a backup carries beside the user folders, and their
// copy between the internal drive and the backup folder of the memory stick. Used by the save and
// restore charts on the update subsystem's thread.
namespace AUC {

// "UserSettings.oba", "ParamEEPromBackup.bin" and "sewhistory.bin", in the order copied.
extern const char* const kAucSettingsFiles[3];

// Copies the three files in blocks of 1024 bytes, from the internal drive to the backup folder
// (toMedium) or back. A missing source gives an empty copy. On the way to the medium a copy stops
// when its destination has failed. The answer is whether the destination of "UserSettings.oba"
// was still in order after its copy; the other two do not count.
bool copyAucSettingsFiles(bool toMedium);

// Whether the memory stick "PC_CARD" is there (asked of the file-access service; none: not there).
bool isAucMediumPresent();

// Whether an embroidery subsystem ("EBY") is registered: only then is "MyDesign" saved, erased and
// restored.
bool isAucEmbroideryRegistered();

} // namespace AUC
