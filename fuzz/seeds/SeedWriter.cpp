// Writes the generated seeds of the fuzz targets ("gen-*" in each target's corpus folder) with the
// machine's own writers and the PC side of the link, so that the seeds have exactly the forms the
// machine and the PC produce: `make fuzz-seeds`, or fuzz_seed_writer <fuzz folder>. Text seeds are
// written as they are, binary ones in the hex form (HexText.h). The hand-written seeds beside them
// (edge cases and malformed input) are left alone.
#include "app/registrations/ClassRegistrations.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "emulator/PFE/CSimIIcDevice.h"
#include "framework/BTI/CByteArray.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzModel.h"
#include "fuzz/common/FuzzSweep.h"
#include "fuzz/common/HexText.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkGifFile.h"
#include "gui_kit/testsupport/GkPngFile.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCSI/CTraceWriter.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CDeflateBufferWriter.h"
#include "persistence/PLA/CEepromDevice.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/testsupport/ReferencedStreams.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set by main before the first writer runs; put() builds every seed's path below it.
fs::path g_root;

void put(const char* target, const std::string& name, const std::string& bytes)
{
    const fs::path folder = g_root / target / "corpus";
    fs::create_directories(folder);
    std::ofstream(folder / ("gen-" + name), std::ios::binary | std::ios::trunc) << bytes;
}

// The comment is stored in the seed along with the hex text, so it should tell a reader what the
// bytes hold.
void putHex(const char* target, const std::string& name, const std::string& bytes, const std::string& comment)
{
    put(target, name + ".hex", kvdfuzz::encodeHex(bytes, comment));
}

// The class names of one kind in the start-up's registration table, of the classes built.
std::vector<std::string> registeredNames(APP::RegistrationKind kind)
{
    std::vector<std::string> names;
    using APP::RegistrationGroup;
    // The groups are listed by hand: the classes of a group missing from this list get no seeds.
    // The names come out group by group, in table order.
    for (RegistrationGroup group :
         {RegistrationGroup::A, RegistrationGroup::B, RegistrationGroup::C, RegistrationGroup::D, RegistrationGroup::E,
          RegistrationGroup::F, RegistrationGroup::G}) {
        for (const APP::ClassRegistration& entry : APP::getRegistrationGroup(group)) {
            if (entry.kind == kind) {
                names.emplace_back(entry.name);
            }
        }
    }
    return names;
}

void writeObjectSeeds()
{
    struct Form {
        kvdfuzz::Format format;
        const char* target;
        const char* extension;
    };
    // The binary form has no extension here because putHex adds ".hex" itself.
    const Form forms[] = {
        {kvdfuzz::Format::kXmlenv, "xmlenv_objects", ".xml"},
        {kvdfuzz::Format::kXmlDialect, "xml_dialect", ".xml"},
        {kvdfuzz::Format::kNameValue, "name_value", ".txt"},
        {kvdfuzz::Format::kBinary, "binary_objects", ""},
    };
    for (const Form& form : forms) {
        // The sample is built anew for each form, so nothing that writing may change in its
        // objects can reach the next form.
        std::unique_ptr<kvdfuzz::CFuzzEveryKind> sample = kvdfuzz::makeSampleDocument();
        kvdfuzz::CFuzzEveryKind empty;
        const std::string sampleBytes = kvdfuzz::writeDocument(form.format, *sample);
        const std::string emptyBytes = kvdfuzz::writeDocument(form.format, empty);
        if (form.format == kvdfuzz::Format::kBinary) {
            putHex(form.target, "sample", sampleBytes, "A document of every kind of member, with nested objects.");
            putHex(form.target, "empty", emptyBytes, "A document with every member at its start value.");
        } else {
            put(form.target, std::string("sample") + form.extension, sampleBytes);
            put(form.target, std::string("empty") + form.extension, emptyBytes);
        }
        // The parser target takes the same text as the object target, so the sample serves both.
        if (form.format == kvdfuzz::Format::kXmlenv) {
            put("xmlenv_parser", "sample.xml", sampleBytes);
        }
    }
}

// A script of one command of every class the machine registers, as a script file holds it.
std::string everyCommandScript()
{
    CMDI::CCmdComposite script;
    for (const std::string& name : registeredNames(APP::RegistrationKind::eCommand)) {
        std::unique_ptr<CMDI::ICmd> command = CMDI::ICmdFactory::getInstance()->createCmd(name.c_str());
        // A registered name for which the factory makes no command is left out of the script.
        // release() gives the command up, and the script has it from here on.
        if (command != nullptr) {
            script.addCommand(command.release());
        }
    }
    std::string bytes;
    {
        // The inner block ends the output and its writer before bytes is returned, so whatever
        // they hold back until then is in the string.
        SERI::CTextFileOutput::WriterPtr writer(new SERI::CStringBufferWriter(bytes));
        SERI::CTextFileOutput output(writer, SERI::kFormatXmlenv);
        output.streamComplexType(script);
    }
    return bytes;
}

// A file of the factory data set, by its path below data/.
std::string factoryFile(const fs::path& relative)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(fs::path(kvdtest::factoryDataDir()) / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of the factory data set that the machine reads at start-up: the thread
// configuration of the thread manager and the emulator's namespace; and the sewing advice's
// catalogue.
void writeFactoryDataSeeds()
{
    // One text, two targets: one reads it into objects, the other just parses it.
    const std::string threads = factoryFile(fs::path("V") / "Config" / "Machine" / "THM" / "ThreadOwnerData.xml");
    put("xmlenv_objects", "ThreadOwnerData.xml", threads);
    put("xmlenv_parser", "ThreadOwnerData.xml", threads);
    put("expression_namespace", "Machine1.xml", factoryFile(fs::path("V") / "Emulator" / "Machine1.xml"));
    put("xmlenv_objects", "SewVentoria1.xml", factoryFile(fs::path("V") / "SewVentoria1.xml"));
}

void writeScriptSeeds()
{
    const std::string script = everyCommandScript();
    put("script_loader", "every-command.xml", script);
    put("xmlenv_parser", "every-command.xml", script);
    // The loader and the parser get the bare script; this target reads the stream from the PC, so
    // the script is wrapped in its command frame first.
    put("csi_frames", "every-command", pclink::encodeCsiCommand(script));
    // A variable request of port 22 follows the mode byte 22.
    const char* requests[] = {"?", "a ?", "a 2.5", "?x"};
    int number = 0;
    for (const char* request : requests) {
        // "\x16" is the byte 22 (1 * 16 + 6). The counter is raised before use, so the four seeds
        // are named variables-1 to variables-4.
        putHex("csi_frames", "variables-" + std::to_string(++number), "\x16" + pclink::encodeString(request),
               std::string("Mode byte 22, then the variable request \"") + request + "\" of port 22.");
    }
}

// The request of the gateway's sending half: "Message", a message of any class.
class SendRequest : public SERI::IComplexType {
public:
    const char* getName() const override { return "CMessageSender"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The attribute gets the address of the owning pointer, not of the message itself, so
        // message must be filled before the request is written, as writeGatewaySeeds does.
        SERI::CComplexAttribute attribute("Message", &message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
        context.addComplex(attribute);
    }
    // Each request is written on its own, so a fixed id will do and setObjectId has nothing to
    // keep.
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    std::unique_ptr<SERI::IComplexType> message;
};

// The request of the gateway's forwarding half: "Register", then "MessageName".
class RegisterRequest : public SERI::IComplexType {
public:
    const char* getName() const override { return "CMessageReceiver"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Register", registered);
        SERI::addSimple(context, "MessageName", name);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    // Stays true in every seed written here, so the seeds hold registrations and no request to end
    // one.
    bool registered = true;
    std::string name;
};

// Gives every registered message class two seeds, one that sends a message of the class and one
// that registers for it. A newly registered message gets its seeds on the next run with no change
// here.
void writeGatewaySeeds()
{
    for (const std::string& name : registeredNames(APP::RegistrationKind::eMessage)) {
        SendRequest send;
        send.message = kvdfuzz::sampleMessage(name);
        putHex("gateway_texts", "send-" + name, pclink::encodeString(MGC::writeAttributes(send)),
               "Port 6: a new " + name + " for the machine to send.");
        RegisterRequest registration;
        registration.name = name;
        putHex("gateway_texts", "register-" + name, pclink::encodeString(MGC::writeAttributes(registration)),
               "Port 5: forward every " + name + " to the PC.");
    }
}

// One binary trace record of the observable, as the log holds it.
void appendRecord(std::string& bytes, std::int32_t level, const std::function<void(BTI::ITypedWriter&)>& fill)
{
    // The writer adds to the end of bytes, so successive calls build one stream of records. The
    // record lives until this function returns, and fill puts its values in meanwhile.
    TCSI::CWriterHandle sink(new SERI::CBinaryBufferWriter(bytes));
    TCSI::CTraceWriter record(7, 0x1234, level, TCSI::kCategoryDefault, sink);
    fill(record);
}

void writeLogSeeds()
{
    std::string every;
    // Several values sit at or beyond a signed limit, so a decoder that mixes up the tags shows
    // it: 0xE4 is above 127, 4000000000 does not fit in a signed 32-bit integer, and 65535 is the
    // largest 16-bit value.
    appendRecord(every, TCSI::kTraceInfo, [](BTI::ITypedWriter& record) {
        BTI::CByteArray bytes(3);
        record.writeBool(true).writeByteArray(bytes).writeChar('c').writeUChar(0xE4).writeCString("text");
        record.writeDouble(-1.25e300).writeFloat(3.5f).writeLong(-7).writeShort(-8).writeULong(4000000000u);
        record.writeUShort(65535);
    });
    // The marker is the log controller's own constant, so the seed follows it when it changes.
    appendRecord(every, TCSI::kTraceError,
                 [](BTI::ITypedWriter& record) { record.writeCString(TCS::CLogController::kSyncMarker); });
    putHex("log_decoder", "every-value", every, "A record with a value of every tag, then a sync record.");

    // A run that ended inside its record: the next start's sync record follows the cut.
    std::string cut;
    appendRecord(cut, TCSI::kTraceWarning, [](BTI::ITypedWriter& record) { record.writeCString("0123456789abcdef"); });
    // Drops the last 8 bytes of the one record written so far. This has to happen before the next
    // record is appended, or the cut would fall in that one; the sync record then begins right at
    // the cut.
    cut.resize(cut.size() - 8);
    appendRecord(cut, TCSI::kTraceInfo,
                 [](BTI::ITypedWriter& record) { record.writeCString(TCS::CLogController::kSyncMarker); });
    appendRecord(cut, TCSI::kTraceInfo,
                 [](BTI::ITypedWriter& record) { record.writeCString(TCS::CLogController::kTickText); });
    putHex("log_decoder", "cut-before-sync", cut, "A record cut off by the end of a run, then the next run's records.");
}

void writeLinkSeeds()
{
    std::string values;
    {
        SERI::CBinaryBufferWriter writer(values);
        // Unsigned 32-bit multiplication wraps, which gives varied but repeatable bytes: for i = 2
        // the product 5308871522 becomes 1013904226. The 1000 values of 4 bytes make 4000 bytes,
        // enough for the three frames named below.
        for (std::uint32_t i = 0; i < 1000; ++i) {
            writer.writeULong(i * 2654435761u);
        }
    }
    putHex("spd_frames", "hello",
           pclink::encodeMessage(pclink::kControlType, pclink::encodeValues({pclink::kControlHello})),
           "Port 0: the PC's hello.");
    putHex("spd_frames", "three-frames", pclink::encodeMessage(4, values), "Port 4: a message of three frames.");
    putHex("spd_frames", "monitor", pclink::encodeMonitorMessage(81, pclink::encodeValues({1, 2, 3})),
           "Port 81 of the monitor context, inside a carrier message of port 89.");
    // The pieces form one stream, so the frame reader must find each start from the length of the
    // frame before it. The header with length 0 is followed directly by the next message, and the
    // one with length 3 by exactly the three bytes "abc".
    putHex("spd_frames", "mixed",
           pclink::encodeMessage(2, pclink::encodeCsiCommand("<OBJECT/>")) + pclink::encodeHeader(4, true, 0) +
               pclink::encodeMessage(22, pclink::encodeString("?")) + pclink::encodeHeader(200, false, 3) + "abc",
           "Messages of ports 2 and 22, a header announcing no payload, a frame of a port nobody opened.");
}

// A program of reads (its length, then one operation byte per read) and the values for it.
void writeReaderSeeds()
{
    // Operations: uchar, char, short, ushort, long, ulong, float, double, bool, string, bytes,
    // then a block of 8 bytes, a seek back to 0 and a read of everything.
    const std::string program = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x5B, 0x1D};
    std::string binary;
    {
        SERI::CBinaryBufferWriter writer(binary);
        BTI::CByteArray bytes(4);
        // The values must be written in the order of the operations in program, with matching
        // types; otherwise each later read starts at the wrong place. The last string supplies
        // bytes for the block read.
        writer.writeUChar(200).writeChar('x').writeShort(-2).writeUShort(60000).writeLong(-70000);
        writer.writeULong(4000000000u).writeFloat(0.25f).writeDouble(1e-300).writeBool(true);
        writer.writeString("string").writeByteArray(bytes).writeString("01234567");
    }
    // The first byte, 13, counts the operation bytes after it, so the values begin at byte 14.
    // program is built from an initializer list because it holds a 0 byte, at which a C string
    // would end.
    putHex("binary_readers", "every-value", program + binary,
           "A read of every kind, a block, a seek to 0; then the values in the binary form.");
    // Seeks and reads across the file reader's window of 8192 bytes.
    const std::string windowProgram = {
        9,   0x6D, 0x04, static_cast<char>(0xAD), 0x02, 0x1D, static_cast<char>(0xCB), 0x1D, static_cast<char>(0x9B),
        0x05};
    std::string values;
    {
        // 3000 values of 4 bytes make 12000 bytes, more than one window of 8192. A long read at
        // offset 8191 takes the window's last byte and three bytes beyond it.
        SERI::CBinaryBufferWriter writer(values);
        for (std::uint32_t i = 0; i < 3000; ++i) {
            writer.writeULong(i * 2654435761u);
        }
    }
    putHex("binary_readers", "window", windowProgram + values,
           "Seek to 8191 and read a long across the window's end, seek to the last byte and read a short, "
           "seek to 0 and read a block of everything, seek to 0, read 8191 bytes and a long; then 12000 bytes.");
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        BTI::CByteArray bytes(4);
        // The operation numbers of this target differ from those of binary_readers: 0 is a short
        // here and a uchar there, and char and uchar come after bool. The order of the writes
        // follows that numbering, so the two programs look alike while the writes differ.
        writer.writeShort(-2).writeUShort(60000).writeLong(-70000).writeULong(4000000000u).writeFloat(0.25f);
        // The string contains quotation marks, so the seed covers how the text form writes and
        // reads them inside a string.
        writer.writeDouble(1e-300).writeBool(true).writeChar('x').writeUChar('y').writeString("a \"quoted\" text");
        writer.writeByteArray(bytes).writeString("01234567");
        writer.flush();
    }
    // short, ushort, long, ulong, float, double, bool, char, uchar, string, bytes, a block, a seek.
    const std::string textProgram = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x5B, 0x1D};
    putHex("text_reader", "every-value", textProgram + text,
           "A read of every kind, a block, a seek to 0; then the values in the text form.");
}

// A program of reads (its length, then one operation byte per read) and a stream the machine's
// deflating writer made of the values for it.
void writeCompressedSeeds()
{
    // uchar, char, short, ushort, long, ulong, float, double, bool, string, bytes, a block of 4 bytes
    // and 4 bytes more.
    const std::string program = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x4B, 0x4C};
    // Both seeds come from the same writes and differ just in the compress flag, so a difference
    // in reading them points to the inflating and not to the values.
    const auto everyValue = [](bool compress) {
        std::string stream;
        PLA::CDeflateBufferWriter writer(stream, compress);
        BTI::CByteArray bytes(4);
        writer.writeUChar(200).writeChar('x').writeShort(-2).writeUShort(60000).writeLong(-70000);
        writer.writeULong(4000000000u).writeFloat(0.25f).writeDouble(1e-300).writeBool(true);
        writer.writeString("a string of the machine's parameter values").writeByteArray(bytes);
        // A block and plain bytes are written by different calls and read by different operations,
        // 0x4B and 0x4C, so both ways are covered.
        writer.writeBlock("abcd", 4);
        writer.writeBytes(reinterpret_cast<const std::uint8_t*>("efgh"), 4);
        // The writer is destroyed only after the return value has been made, so the stream must be
        // completed by this flush.
        writer.flush();
        return stream;
    };
    putHex("inflate_values", "every-value", program + everyValue(true),
           "A read of every kind, then a block and bytes; then the values deflated at the default level.");
    putHex("inflate_values", "stored", program + everyValue(false), "The same values in stored blocks (level 0).");
    std::string twoStreams;
    {
        PLA::CDeflateBufferWriter writer(twoStreams, true);
        writer.writeString(std::string(5000, 'p'));
        // This flush ends the first stream, so the long after it goes into a second one. The inner
        // block ends the writer before twoStreams is used.
        writer.flush();
        writer.writeLong(7);
    }
    // The program is three reads: operation 9 is the string, and 4 is a long, taken twice.
    putHex("inflate_values", "two-streams", std::string{3, 9, 4, 4} + twoStreams,
           "A string of 5000 bytes and a long, then a long read past the end of the first stream, whose "
           "second stream is never looked at.");
}

// Archive files that the machine's object archive wrote: a live object, a grown one (its old
// record garbage), a removed one, an object rewritten in place; and the same cut off inside its
// last record, as an append stopped by the end of the process leaves it.
void writeArchiveSeeds()
{
    // The archive is opened below by its bare name and its file is found in the work folder of the
    // machine root.
    const fs::path work = fs::path(kvdfuzz::installMachineRoot()) / "work";
    {
        PLA::CFlashFileArchive archive("seed.oba");
        // The order of the calls makes the cases. Object 3/7 grows from 100 to 200 bytes and
        // leaves its old record behind, 9/1 is written and removed, and 5/2 shrinks from three
        // bytes to one. 4/40 has to stay the last write, because the "cut" seed takes its 20 bytes
        // from the end of the file.
        archive.writeObjectData(3, 7, std::string(100, 'a'));
        archive.writeObjectData(5, 2, "two");
        archive.writeObjectData(3, 7, std::string(200, 'c'));
        archive.writeObjectData(9, 1, "removed");
        archive.deleteObject(9, 1);
        archive.writeObjectData(5, 2, "2");
        archive.writeObjectData(4, 40, std::string(40, 'd'));
    }
    // Opened after the block above has closed the archive, so the file is read in its finished
    // state.
    std::ifstream in(work / "seed.oba", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The count and character form is needed for the leading byte: a string made from the literal
    // "\0" would be empty.
    putHex("object_archive", "sample", std::string(1, '\0') + bytes,
           "Byte 0: the archive under its name. Objects 3/7 (grown), 5/2, 4/40 and the garbage of a grown "
           "and a removed object.");
    putHex("object_archive", "interrupted", std::string(1, '\1') + bytes,
           "Byte 0: the old file of a collection stopped between its renames. The same archive.");
    putHex("object_archive", "cut", std::string(1, '\0') + bytes.substr(0, bytes.size() - 20),
           "The same archive cut off inside its last record.");
}

// The factory class catalog as its import file, and the archive that taking it in writes; the
// archive also cut off inside its record.
void writeCatalogSeeds()
{
    // The name comes from the catalog class itself, so the file stored below is the one that its
    // import looks for.
    const std::string importName = PLA::CClassCatalog::versionedImportFileName();
    std::ifstream in(fs::path(kvdtest::factoryDataDir()) / "V" / importName, std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put("catalog_import", "factory.xml", document);

    const fs::path root = kvdfuzz::installMachineRoot();
    // The stream is a temporary and closes at the end of this statement, so the import file is
    // complete before the catalog is constructed.
    std::ofstream(root / "V" / importName, std::ios::binary | std::ios::trunc) << document;
    {
        // Constructing the catalog is what does the work: it takes in the import file and stores
        // its archive. The object itself is not used, and it is gone before the archive is read.
        PLA::CClassCatalog takesItIn;
    }
    std::ifstream stored(root / "work" / "ClassCatalog.oba", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    putHex("catalog_archive", "factory", bytes, "The factory class catalog as the first start stores it.");
    putHex("catalog_archive", "cut", bytes.substr(0, bytes.size() / 2), "The same archive cut off inside its record.");
}

// Images as the EEPROM device writes them through the emulated IIC device, cut short so that the
// seeds stay small: the device reads what a file lacks as erased.
void writeEepromSeeds()
{
    const fs::path image = fs::path(kvdfuzz::installMachineRoot()) / "work" / PFE::CSimIIcDevice::kImageFileName;
    // The order matters: the point manager must exist before the IIC device is registered with it,
    // and the device must be registered under its name before the EEPROM device uses it.
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    PFE::CSimIIcDevice iic(image.string());
    IOPI::IIOPointMGR::getInstance()->registerIOPoint(PLA::CEepromDevice::kIicDeviceName, &iic);
    {
        FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice);
        FSAI::IEepromDevice& eeprom = *FSAI::IEepromDevice::getInstance();
        FSAI::CServiceData counters;
        // Nonzero counters can be told apart from fields left at their start value when the image
        // is read.
        counters.powerOnTime = 3600;
        counters.sewingStitches = 5000;
        eeprom.writeServiceData(counters);
        eeprom.writeFixedData(15, 7);
        eeprom.writeParamData("the parameter archive's bytes, twice: the parameter archive's bytes");
        eeprom.writeServiceObject(0, "service object 101");
        // The device is deleted before the image file is opened, so anything it still does to the
        // image on its way out is part of the seed.
        FSAI::IEepromDevice::deleteInstance();
    }
    std::ifstream file(image, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    putHex("eeprom_image", "parameters", bytes.substr(0, 340),
           "Signature, fixed words with counters, parameter data; the service objects cut off.");
    // Byte 8 is overwritten in a copy of the first 72 bytes, which turns the current layout into
    // version 2. The rest stays as the device wrote it.
    std::string oldLayout = bytes.substr(0, 72);
    oldLayout[8] = 2;
    putHex("eeprom_image", "old-layout", oldLayout, "Signature and fixed words of layout version 2.");
    // iic is a local object, so it must leave the manager before this function returns; otherwise
    // the manager would keep a pointer to a destroyed device. The manager goes after it.
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(PLA::CEepromDevice::kIicDeviceName);
    IOPI::IIOPointMGR::deleteInstance();
}

// A sewing history as the history writes it: the version, the count and per entry the pattern's
// values (a thumbnail with the newest) and the recorded settings, values of every type among them.
void writeHistorySeeds()
{
    using PARI::CVariant;
    using PARI::VariantPtr;
    // Sets the temp value of a new parameter and no other. The variant passed as a plain pointer
    // is owned by the VariantPtr from here on, so callers hand over a new object and do not delete
    // it.
    const auto add = [](PARI::CRwParamSet& set, std::uint16_t id, CVariant* value) {
        PARI::ParameterPtr parameter(new PARI::CParameter(id));
        parameter->setTempValue(VariantPtr(value));
        set.addParameter(parameter);
    };
    std::string bytes;
    {
        SERI::CTextFileOutput output(SERI::CTextFileOutput::WriterPtr(new SERI::CBinaryBufferWriter(bytes)),
                                     SERI::kFormatBinary);
        SERI::ISerContext& context = output.getContext();
        std::int32_t version = 1;
        std::int32_t count = 3;
        // The version and the count come before the entries, and the count must equal the number
        // of loop passes, as a reader has nothing else to tell it how many entries follow.
        SERI::addSimple(context, "Version", version);
        SERI::addSimple(context, "NrOfHistoryItems", count);
        for (std::int32_t entry = 0; entry < count; ++entry) {
            PARI::CRwParamSet values;
            PARI::CRwParamSet settings;
            // The values vary with the entry: parameter 43 gets 10, 11 and 12, and 45 gets 1000 to
            // 1002. Parameter 116 is false in the middle entry alone, and 120 is true in the last
            // alone. Entries that were swapped or read twice would therefore show.
            add(values, 43, new CVariant(10 + entry));
            add(values, 45, new CVariant(1000 + entry));
            add(values, 116, new CVariant(entry != 1));
            add(values, 120, new CVariant(entry == 2));
            // Entry 0 is the newest, and the only one with a picture.
            if (entry == 0) {
                static const char picture[] = "raw\x00\x20\x02\x00\x02\x00\x00\x00\x00\x00"
                                              "\x11\x22\x33\x00\x44\x55\x66\x00\x77\x88\x99\x00\xAA\xBB\xCC\x00";
                // The picture contains zero bytes, so its length comes from sizeof and not from
                // strlen; minus 1 leaves out the terminator that the literal adds.
                auto thumbnail = std::make_unique<BTI::CByteArray>(sizeof picture - 1);
                std::memcpy(thumbnail->getData(), picture, sizeof picture - 1);
                add(values, 44, new CVariant(std::move(thumbnail)));
            }
            // The settings mix float, integer and bool, so the reader must take each value's type
            // from the stream.
            add(settings, 14, new CVariant(4.5f));
            add(settings, 23, new CVariant(entry + 1));
            add(settings, 34, new CVariant(true));
            add(settings, 203, new CVariant(entry));
            PARI::CParameterEEPromArchive::CValueStreamer entryValues("EntryValues", values);
            PARI::CParameterEEPromArchive::CValueStreamer historyValues("HistoryValues", settings);
            context.addCollection(entryValues);
            context.addCollection(historyValues);
        }
        // Everything must be in bytes before the block ends and the seed is stored.
        output.flush();
    }
    putHex("sew_history", "three-entries", bytes,
           "Three patterns, the newest with a thumbnail, each with recorded settings of several types.");
}

// A packed parameter set as an object archive record holds it once inflated, with the referenced
// set streamed after the reference, as the plain binary streamers do.
void writePackerSeeds()
{
    using PARI::CParameter;
    using PARI::CVariant;
    using PARI::VariantPtr;
    PARI::CParamSetPacker packer("UMS");
    // A reference to the packer's own set, so the parameters added and changed below are what the
    // packer writes.
    PARI::CRwParamSet& set = packer.getParameterSet();
    set.setObjectId(40);
    set.addParameter(new CParameter(1, VariantPtr(new CVariant(std::int32_t{500})),
                                    VariantPtr(new CVariant(std::int32_t{100})),
                                    VariantPtr(new CVariant(std::int32_t{1000}))));
    set.addParameter(new CParameter(408, VariantPtr(new CVariant(0.5f))));
    set.addParameter(new CParameter(157, VariantPtr(new CVariant(std::int32_t{0}))));
    set.addParameter(new CParameter(478, VariantPtr(new CVariant("service"))));
    // The two layers are filled unevenly: parameters 1, 408 and 157 get a temp value, and 1 and
    // 478 a user value. So 1 has both, 478 is missing from Temp, and 408 and 157 are missing from
    // User, which makes the packer deal with gaps in each.
    set.getParameter(1)->setTempValue(std::int32_t{800});
    set.getParameter(408)->setTempValue(1.5f);
    set.getParameter(157)->setTempValue(std::int32_t{5});
    set.getParameter(1)->setUserValue(VariantPtr(new CVariant(std::int32_t{700})));
    set.getParameter(478)->setUserValue(VariantPtr(new CVariant("checked")));
    putHex("parameter_packer", "record", platest::writeWithReferences(packer),
           "The packer UMS: its reference, the referenced set, Temp (with a filler) and User.");
}

// The factory stitches of each catalogue in their three stored forms, each followed by the TEMP
// layer the stitch packs: byte 0 the form, bytes 1 and 2 the document's length.
void writeStitchSeeds()
{
    // The packer belongs to the processor's manager and is reused for every stitch, so each pass
    // works on what was last read into it.
    USP::CElementTreePacker& packer = *USP::CUspManager::instance()->getElementTreePacker();
    const struct {
        kvdfuzz::Format format;
        const char* name;
    } forms[] = {{kvdfuzz::Format::kXmlenv, "xmlenv"},
                 {kvdfuzz::Format::kNameValue, "text"},
                 {kvdfuzz::Format::kBinary, "binary"}};
    for (const char* stitch :
         {"Practical101", "Practical106", "Utility401", "Utility409", "Buttonhole201", "Decorative301"}) {
        const std::string file = factoryFile(fs::path("V") / "Import" / (std::string(stitch) + ".xml"));
        // A factory stitch that does not read ends the whole run with status 1. Seeds written up
        // to then remain, and the later ones, the pictures among them, are not written.
        if (kvdfuzz::readObject(kvdfuzz::Format::kXmlenv, reinterpret_cast<const std::uint8_t*>(file.data()),
                                file.size(), packer) != SERI::kStreamGood) {
            std::fprintf(stderr, "the factory stitch %s does not read\n", stitch);
            std::exit(1);
        }
        std::string layer;
        // Packed once after the read, since the same layer goes behind all three forms of the
        // stitch.
        packer.packLayer(PARI::CParameter::eTemporaryLayer, layer);
        for (std::size_t form = 0; form < std::size(forms); ++form) {
            // The XMLENV seed keeps the factory file byte for byte; the other two forms are
            // written from the packer's contents.
            const std::string document = forms[form].format == kvdfuzz::Format::kXmlenv
                                             ? file
                                             : kvdfuzz::writeDocument(forms[form].format, packer);
            // The length goes low byte first: a document of 5000 bytes (0x1388) gives 0x88, then
            // 0x13. Two bytes hold at most 65535, so a longer document does not fit this seed
            // form. The length is what separates the document from the layer after it.
            std::string seed{static_cast<char>(form), static_cast<char>(document.size() & 0xFF),
                             static_cast<char>(document.size() >> 8 & 0xFF)};
            seed += document + layer;
            putHex("stitch_trees", std::string(stitch) + "-" + forms[form].name, seed,
                   std::string("The factory stitch ") + stitch + " in the " + forms[form].name +
                       " form, with its TEMP layer.");
        }
    }
    // The packer outlives this function, so it is emptied rather than left with the last stitch.
    packer.reset();
}

// One solid frame of palette index `index`, after a graphic control extension.
gktest::GifFrame pictureGifFrame(std::uint16_t left, std::uint16_t width, std::uint8_t index, std::uint8_t disposal)
{
    gktest::GifFrame frame;
    frame.left = left;
    frame.width = width;
    frame.height = 3;
    // One index per pixel: a frame 8 wide has 24 of them. The factor 3 is the height set above,
    // and the two must change together.
    frame.indexes.assign(std::size_t{width} * 3, index);
    frame.control = true;
    frame.delay = 5;
    frame.disposal = disposal;
    return frame;
}

std::string pictureGif(const std::string& version, std::vector<gktest::GifFrame> frames)
{
    gktest::GifFile file;
    file.version = version;
    // Each frame's left edge plus its width must stay within these 8 columns: the last frame of
    // the disposal seed starts at 6, is 2 wide and just fits.
    file.width = 8;
    file.height = 3;
    // Four colours of three bytes each, so the frames may use the indexes 0 to 3.
    file.globalPalette = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    file.frames = std::move(frames);
    const std::vector<std::uint8_t> bytes = gktest::writeGif(file);
    return std::string(bytes.begin(), bytes.end());
}

// The streamed provider's input: the way byte (memory or stream type, loadable, timer ticks) and
// the picture.
void putPicture(const std::string& name, int way, const std::string& picture, const std::string& comment)
{
    // The low two bits of way choose the source: 0 a tagged picture in memory, 1 a BMP stream, 2 a
    // GIF stream, 3 a PNG stream. Adding 4 makes the provider loadable, and the bits from 8
    // upwards count the timer ticks. One byte leaves five bits for the ticks, so 31 is the most.
    putHex("streamed_pictures", name, std::string(1, static_cast<char>(way)) + picture, comment);
}

void writePictureSeeds()
{
    std::vector<std::uint8_t> pixels = {0x00, 0xE0, 0x1C, 0x03, 0xFF, 0x92};
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kForeignPixels;
    bitmap.bitsPerPixel = 8;
    bitmap.width = 3;
    bitmap.height = 2;
    // The bitmap just points at pixels, which must live until both encodings below are done. Its 3
    // x 2 pixels of one byte each match the six entries.
    bitmap.data = pixels.data();
    std::uint32_t size = 0;
    auto tagged = UIF::CUIFStreamedBitmapProvider::encodeRaw(&bitmap, size);
    // The encoded bytes have no terminator and may contain zeros, so the string is built with the
    // size that encodeRaw set.
    putPicture("memory-raw-8bit", 0, std::string(reinterpret_cast<const char*>(tagged.get()), size),
               "A tagged raw picture of 3 x 2 pixels of 8 bits (3-3-2 codes) in memory.");
    // Assigning here frees the raw picture, whose bytes have already been copied into the seed
    // above.
    tagged = UIF::CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    const std::string bmp(reinterpret_cast<const char*>(tagged.get()), size);
    putPicture("memory-bmp-8bit", 0, bmp, "A tagged BMP of 3 x 2 pixels of 8 bits with the 3-3-2 palette in memory.");
    // The first 3 bytes are the tag used for pictures in memory; a stream holds the plain BMP
    // without it.
    putPicture("stream-bmp-8bit", 1, bmp.substr(3), "The same BMP as a stream.");

    gktest::PngLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.colourType = 6;
    // Four samples for each of the six pixels, 24 in all. The fourth sample is the alpha, which
    // ranges over 255, 128, 4 and 0, so opaque, partly transparent and clear pixels all occur.
    layout.samples = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 255, 200, 100, 50, 255, 1, 2, 3, 4};
    const std::vector<std::uint8_t> png = gktest::writePngFile(layout);
    putPicture("stream-png-rgba", 3 | 4, std::string(png.begin(), png.end()),
               "A PNG of 3 x 2 RGBA pixels, read by a loadable provider.");

    putPicture("stream-gif-87a", 2, pictureGif("87a", {pictureGifFrame(0, 8, 0, 1), pictureGifFrame(0, 8, 1, 1)}),
               "A GIF87a of two images: a still picture.");
    // The shift binds tighter than the or, so the way byte is 2 + 4 + 64 = 70: a GIF stream,
    // loadable, 8 ticks. The frames use the colours 0, 1 and 2, so it shows which one is drawn.
    putPicture(
        "loadable-gif-animated", 2 | 4 | 8 << 3,
        pictureGif("89a", {pictureGifFrame(0, 8, 0, 1), pictureGifFrame(0, 8, 1, 1), pictureGifFrame(0, 8, 2, 0)}),
        "A GIF89a of three frames read by a loadable provider: two frames and the hourglass first, all\n"
        "after the first of 8 timer ticks.");
    // The four frames are 2 wide and stand side by side at 0, 2, 4 and 6. Their disposal codes are
    // 1 (leave), 2 (restore the background) and 3 (restore the previous picture) for the last two.
    // The way byte is 2 + 48 = 50.
    putPicture("stream-gif-disposal", 2 | 6 << 3,
               pictureGif("89a", {pictureGifFrame(0, 2, 0, 1), pictureGifFrame(2, 2, 1, 2), pictureGifFrame(4, 2, 2, 3),
                                  pictureGifFrame(6, 2, 3, 3)}),
               "A GIF89a whose frames restore the background or the previous picture: drawn without a canvas;\n"
               "6 timer ticks.");
}

} // namespace

int main(int argc, char** argv)
{
    // The fuzz folder is the one argument; without it nothing is written, and the status is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <the fuzz folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    // The environment and the class registrations must be in place before the writers run: the
    // script seeds create their commands by class name through the factory.
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    writeObjectSeeds();
    writeFactoryDataSeeds();
    writeScriptSeeds();
    writeGatewaySeeds();
    writeLogSeeds();
    writeLinkSeeds();
    writeReaderSeeds();
    writeCompressedSeeds();
    writeArchiveSeeds();
    writeCatalogSeeds();
    writeEepromSeeds();
    writePackerSeeds();
    writeHistorySeeds();
    writeStitchSeeds();
    writePictureSeeds();
    return 0;
}
