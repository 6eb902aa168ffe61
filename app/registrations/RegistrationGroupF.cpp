// Registration group F: the classes registered after the storage-device manager, before its
// host-folder devices and the internal drive's devices.
#include "app/registrations/RegistrationGroups.h"

#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "parameters/PARI/CCmdPARChangeParameterConfirmed.h"
#include "parameters/PARI/CCmdPARChangeParameterRequestToVariable.h"
#include "parameters/PARI/CCmdPARCheckChangeParameter.h"
#include "parameters/PARI/CCmdPARCheckParameter.h"
#include "parameters/PARI/CCmdPARCheckParameterToVariable.h"
#include "parameters/PARI/CCmdPARCompareParameter.h"
#include "parameters/PARI/CCmdPARParameterChanged.h"
#include "parameters/PARI/CCmdPARParameterToVariable.h"
#include "parameters/PARI/CCmdPARPushPopParameter.h"
#include "parameters/PARI/CCmdPARSendParamSet.h"
#include "parameters/PARI/CCmdPARTextToParameterChanged.h"
#include "parameters/PARI/CCmdPARTraceParameter.h"
#include "parameters/PARI/CCmdPARVariableToParameter.h"
#include "parameters/PARI/CCmdPARVariableToParameterChanged.h"
#include "parameters/PARI/CCmdPARVariableToParameterConfirmed.h"
#include "parameters/PARI/CCmdPARVariableToTraceParameter.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "persistence/FSACmd/CCmdFSADirectoryMake.h"
#include "persistence/FSACmd/CCmdFSAEepromReadFixedData.h"
#include "persistence/FSACmd/CCmdFSAEepromWriteFixedData.h"
#include "persistence/FSACmd/CCmdFSAFormatEeprom.h"
#include "persistence/FSACmd/CCmdFSAWriteFile.h"
#include "persistence/PLA/CArchiveBasedDeviceReader.h"
#include "persistence/PLA/CArchiveBasedDeviceWriter.h"
#include "persistence/PLA/CFileBasedDeviceReader.h"
#include "persistence/PLA/CFileBasedDeviceWriter.h"
#include "persistence/SDDWin32/CWin32DeviceReader.h"
#include "persistence/SDDWin32/CWin32DeviceWriter.h"

namespace APP {

namespace {

using enum RegistrationKind;

// The entry reader and writer of the host-folder devices, made by class name where a message
// carries one: registered before the devices that hand them out.
void registerHostFolderReaderWriter()
{
    // Both classes share one row of kind eStep, so a caller sees a single entry whose label names
    // the two as Win32DeviceReader and Win32DeviceWriter, without the leading C of the C++ names.
    SDDWin32::CWin32DeviceReader::registerClass();
    // The writer must be in by the end of this step too, because the host-folder devices come
    // right after the group and may hand out either one.
    SDDWin32::CWin32DeviceWriter::registerClass();
}

// The entry readers and writers of the internal drive's devices, made by class name where a
// message carries one: registered before the persistence manager makes the devices.
void registerInternalDeviceReadersWriters()
{
    // The row's label lists this class as FILE_BASESD_DEVICE_READER, so a search for the C++ name
    // finds this call but not the label.
    PLA::CFileBasedDeviceReader::registerClass();
    // Readers and writers are separate classes with separate registrations, so having the reader
    // in does not make the writer known by name.
    PLA::CFileBasedDeviceWriter::registerClass();
    // The archive-based pair is registered in the same step as the file-based one, so no other row
    // can come between the two pairs.
    PLA::CArchiveBasedDeviceReader::registerClass();
    // With this call the step has registered four classes. A fifth added here would also have to
    // be added to the label by hand, since nothing ties the text to the calls.
    PLA::CArchiveBasedDeviceWriter::registerClass();
}

// The 29 rows are 22 commands, 5 messages and 2 steps. The steps cover 2 and 4 classes, so running
// the whole table makes 27 + 6 = 33 class registrations. Both steps stand last, next to the
// devices that depend on them, and must not be moved out to a later group. The final label is
// written as two adjacent literals that the compiler joins into one; a comma between them would
// push the second half into the field for the kind.
constexpr ClassRegistration kGroupF[] = {
    // FSA: file access and the EEPROM.
    {"CCmdFSAEepromReadFixedData", eCommand, &FSACmd::CCmdFSAEepromReadFixedData::registerClass},
    {"CCmdFSAEepromWriteFixedData", eCommand, &FSACmd::CCmdFSAEepromWriteFixedData::registerClass},
    {"CCmdFSAWriteFile", eCommand, &FSACmd::CCmdFSAWriteFile::registerClass},
    {"CCmdFSADirectoryMake", eCommand, &FSACmd::CCmdFSADirectoryMake::registerClass},
    {"CCmdFSAFormatEeprom", eCommand, &FSACmd::CCmdFSAFormatEeprom::registerClass},
    // PAR: parameters.
    {"CMsgPARParameterChanged", eMessage, &PARI::CMsgPARParameterChanged::registerClass},
    {"CMsgPARChangeParameter", eMessage, &PARI::CMsgPARChangeParameter::registerClass},
    {"CMsgPARResetParameterToFactory", eMessage, &PARI::CMsgPARResetParameterToFactory::registerClass},
    {"CMsgPARClearParameterLayer", eMessage, &PARI::CMsgPARClearParameterLayer::registerClass},
    {"CMsgPARSaveParameterSettings", eMessage, &PARI::CMsgPARSaveParameterSettings::registerClass},
    {"CCmdPARChangeParameter", eCommand, &PARI::CCmdPARChangeParameter::registerClass},
    {"CCmdPARCheckParameter", eCommand, &PARI::CCmdPARCheckParameter::registerClass},
    {"CCmdPARPushPopParameter", eCommand, &PARI::CCmdPARPushPopParameter::registerClass},
    {"CCmdPARCheckChangeParameter", eCommand, &PARI::CCmdPARCheckChangeParameter::registerClass},
    {"CCmdPARParameterChanged", eCommand, &PARI::CCmdPARParameterChanged::registerClass},
    {"CCmdPARCompareParameter", eCommand, &PARI::CCmdPARCompareParameter::registerClass},
    {"CCmdPARTraceParameter", eCommand, &PARI::CCmdPARTraceParameter::registerClass},
    {"CCmdPARParameterToVariable", eCommand, &PARI::CCmdPARParameterToVariable::registerClass},
    {"CCmdPARVariableToParameter", eCommand, &PARI::CCmdPARVariableToParameter::registerClass},
    {"CCmdPARChangeParameterRequestToVariable", eCommand,
     &PARI::CCmdPARChangeParameterRequestToVariable::registerClass},
    {"CCmdPARVariableToParameterChanged", eCommand, &PARI::CCmdPARVariableToParameterChanged::registerClass},
    {"CCmdPARVariableToParameterConfirmed", eCommand, &PARI::CCmdPARVariableToParameterConfirmed::registerClass},
    {"CCmdPARChangeParameterConfirmed", eCommand, &PARI::CCmdPARChangeParameterConfirmed::registerClass},
    {"CCmdPARVariableToTraceParameter", eCommand, &PARI::CCmdPARVariableToTraceParameter::registerClass},
    {"CCmdPARTextToParameterChanged", eCommand, &PARI::CCmdPARTextToParameterChanged::registerClass},
    {"CCmdPARCheckParameterToVariable", eCommand, &PARI::CCmdPARCheckParameterToVariable::registerClass},
    {"CCmdPARSendParamSet", eCommand, &PARI::CCmdPARSendParamSet::registerClass},
    // SDDWin32: the host-folder devices follow the group.
    {"host-folder device reader and writer (Win32DeviceReader, Win32DeviceWriter)", eStep,
     &registerHostFolderReaderWriter},
    // PLA: the internal drive's devices.
    {"internal device readers and writers (FILE_BASESD_DEVICE_READER, FILE_BASESD_DEVICE_WRITER, "
     "ARCHIVE_BASESD_DEVICE_READER, ARCHIVE_BASESD_DEVICE_WRITER)",
     eStep, &registerInternalDeviceReadersWriters},
};

} // namespace

// Gives access to the table without running any of it. The devices' readers and writers are
// therefore registered only when the caller has called the functions in the last two rows, and the
// devices must not be made before that.
std::span<const ClassRegistration> registrationGroupF()
{
    // The span refers to the constant table itself and covers all 29 rows, counted by the
    // compiler. It stays valid until the program ends, so it can be returned by value and stored.
    return kGroupF;
}

} // namespace APP
