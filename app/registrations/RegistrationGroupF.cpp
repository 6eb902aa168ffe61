// Registration group F: the classes registered after the storage-device manager, before its
// host-folder devices and the internal drive's devices.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"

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
    SDDWin32::CWin32DeviceReader::registerClass();
    SDDWin32::CWin32DeviceWriter::registerClass();
}

// The entry readers and writers of the internal drive's devices, made by class name where a
// message carries one: registered before the persistence manager makes the devices.
void registerInternalDeviceReadersWriters()
{
    PLA::CFileBasedDeviceReader::registerClass();
    PLA::CFileBasedDeviceWriter::registerClass();
    PLA::CArchiveBasedDeviceReader::registerClass();
    PLA::CArchiveBasedDeviceWriter::registerClass();
}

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
    {"CCmdPARChangeParameter", eCommand, kNotBuilt},
    {"CCmdPARCheckParameter", eCommand, kNotBuilt},
    {"CCmdPARPushPopParameter", eCommand, kNotBuilt},
    {"CCmdPARCheckChangeParameter", eCommand, kNotBuilt},
    {"CCmdPARParameterChanged", eCommand, kNotBuilt},
    {"CCmdPARCompareParameter", eCommand, kNotBuilt},
    {"CCmdPARTraceParameter", eCommand, kNotBuilt},
    {"CCmdPARParameterToVariable", eCommand, kNotBuilt},
    {"CCmdPARVariableToParameter", eCommand, kNotBuilt},
    {"CCmdPARChangeParameterRequestToVariable", eCommand, kNotBuilt},
    {"CCmdPARVariableToParameterChanged", eCommand, kNotBuilt},
    {"CCmdPARVariableToParameterConfirmed", eCommand, kNotBuilt},
    {"CCmdPARChangeParameterConfirmed", eCommand, kNotBuilt},
    {"CCmdPARVariableToTraceParameter", eCommand, kNotBuilt},
    {"CCmdPARTextToParameterChanged", eCommand, kNotBuilt},
    {"CCmdPARCheckParameterToVariable", eCommand, kNotBuilt},
    {"CCmdPARSendParamSet", eCommand, kNotBuilt},
    // SDDWin32: the host-folder devices follow the group.
    {"host-folder device reader and writer (Win32DeviceReader, Win32DeviceWriter)", eStep,
     &registerHostFolderReaderWriter},
    // PLA: the internal drive's devices.
    {"internal device readers and writers (FILE_BASESD_DEVICE_READER, FILE_BASESD_DEVICE_WRITER, "
     "ARCHIVE_BASESD_DEVICE_READER, ARCHIVE_BASESD_DEVICE_WRITER)",
     eStep, &registerInternalDeviceReadersWriters},
};

} // namespace

std::span<const ClassRegistration> registrationGroupF()
{
    return kGroupF;
}

} // namespace APP
