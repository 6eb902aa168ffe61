#pragma once
// The change of an entry on a device whose entries are files named by their catalog path: the
// host-folder devices and the XML-file device. Thread: the storage-device manager's, as the
// request.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace SDDI {
class ILogicDeviceClientCB;
}

namespace SDD {

// Applies the properties (CEntryChange); with discardContent also deletes the changed entry's
// file, SDDI::entryPath of the device's folder, the given entry's folders (the root as `root`
// says) and the changed entry's name. Answers the client once: logicDeviceReceiveEntry with the
// changed entry, or logicDeviceError when no entry was changed, a name of the path is not plain
// (traced as SDDI::entryPath says) or the file could not be deleted. A missing entry or folder is
// refused (SDDI::refuseMissingNode); a null client and a missing file-access factory are fatal
// errors.
void changeFileEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool discardContent,
                     const std::string& deviceFolder, SDDI::RootFolder root, SDDI::ILogicDeviceClientCB* client,
                     TCSI::CTraceObservable* trace = nullptr);

} // namespace SDD
