// LoadFile and LoadObject send what a storage device holds: a file's bytes unchanged behind a
// "LoadResult" header, and an object folder's entries as XML text. Both replies go out as one
// frame whose length counts the header and the bytes, as the host service sends them.
#include "host_link/ADX/CCmdLoadFile.h"
#include "host_link/ADX/CCmdLoadObject.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "host_link/ADX/CADXOutputStreamCounter.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;

// Reads the bytes it holds into the target in the binary form, as the host-folder reader reads a
// design file; without bytes it is a reader whose file cannot be opened.
class CLoadBytesReader : public SDDI::CDeviceCatalogReader {
public:
    // The bytes are not owned. The pointer leads into the provider's file map, whose elements stay
    // in place when others are added, so it is valid as long as its own entry is not erased.
    explicit CLoadBytesReader(const std::string* bytes) : m_bytes(bytes) {}
    bool readObject(SERI::ISerializable& object) override
    {
        // Null and an empty string differ: null fails at once, while an empty string is streamed
        // as zero bytes and reported by the stream's status.
        if (m_bytes == nullptr) {
            return false;
        }
        SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(new SERI::CBinaryBufferReader(
                                       m_bytes->data(), static_cast<std::int32_t>(m_bytes->size()))),
                                   SERI::kFormatBinary);
        input.streamObject(object);
        return input.getStatus() == SERI::kStreamGood;
    }

private:
    const std::string* m_bytes;
};

// A device whose entries' readers deliver the bytes stored for their names; it counts the
// readers asked for.
class CLoadContentProvider : public sddtest::CFakeProvider {
public:
    explicit CLoadContentProvider(std::string name) : CFakeProvider(std::move(name)) {}

    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        ++readers;
        // The lookup uses the name as the catalog spells it, not as the request does: a request
        // for flower.exp reaches the entry Flower.EXP and the bytes stored under that key. A name
        // without stored bytes gets a reader that fails.
        const auto found = files.find(entry->getNodeName());
        client->logicDeviceReceiveReader(
            SDDI::DeviceCatalogReaderPtr(new CLoadBytesReader(found == files.end() ? nullptr : &found->second)));
    }

    // Keys are case-sensitive and must equal the entry's node name. There is no lock, so a test
    // fills the map before it runs a command.
    std::map<std::string, std::string> files;
    // Atomic, so that the count may be raised on one thread and read by the test on another.
    std::atomic<int> readers{0};
};

PARI::ParameterPtr loadBytesProperty(std::uint16_t id, const std::string& bytes)
{
    auto array = std::make_unique<BTI::CByteArray>(bytes.size());
    // An empty string still gives a property, one whose array has length zero. The LoadFile test
    // needs that to tell an empty value from a missing property.
    if (!bytes.empty()) {
        std::copy(bytes.begin(), bytes.end(), array->getData());
    }
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array)))));
}

std::string loadPattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The term i * 7 alone would repeat every 256 bytes, so i / 251 is added to shift each
        // stretch. Index 0 gives 0, index 256 gives 1 and index 2048 gives 8, so a lost or swapped
        // block of 2048 bytes is noticed.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

class LoadCommands : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        m_link = std::make_unique<SPDS::CInProcessProtokollMGR>();
        // The stream gets plain pointers to the receiver and the link, so both have to exist
        // before it and outlive it.
        m_stream = std::make_unique<ADX::CADXInputStream>(&m_receiver, m_link.get());
        m_port = m_link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(m_port, nullptr);
    }
    void TearDown() override
    {
        // The stream goes before the link it points to. From the reset of the link on, m_port must
        // not be used.
        m_stream.reset();
        m_link.reset();
        DeviceCommands::TearDown();
    }

    MMU::CRcPtr<CLoadContentProvider> addContentDevice(const std::string& name)
    {
        MMU::CRcPtr<CLoadContentProvider> provider(new CLoadContentProvider(name));
        manager->registerDevice(provider.get());
        // Keeps a reference for the life of the fixture, as the manager is given only a raw
        // pointer.
        m_contentProviders.push_back(provider);
        settle();
        return provider;
    }

    // The reply frame as the host service sends it after a success: the header, then the object
    // written once into a counter for the frame's length and once into the port. The frame must
    // hold exactly what its length says.
    pclink::AdxMessage sendObjectReply(ADX::CCmdBase& command)
    {
        const std::string header = command.getObjectReplyHeader();
        // The raw pointer is kept for reading the count, while the counted pointer in the next
        // line owns the object. It must not be deleted by hand.
        auto* counter = new ADX::CADXOutputStreamCounter;
        const MMU::CGenericRcPtr<BTI::ITypedWriter> counting(counter);
        // The first of two writes. It moves no bytes to the port and only finds out how many there
        // will be, so writeObject has to give the same bytes again when the frame is sent.
        command.writeObject(counting);
        // For the 5000 byte design this is the size of the header plus 5000. The signature and the
        // length field themselves are not counted.
        const std::uint32_t length = static_cast<std::uint32_t>(header.size()) + counter->getCount();
        // Signature, length, header and object are written by three calls, and only the last
        // passes true. The port must still see one single message, which is checked below.
        m_stream->writeString(pclink::adxLong(ADX::CADXInputStream::kSignature) + pclink::adxLong(length), false);
        m_stream->writeString(header, false);
        m_stream->writeObject(command, true);
        const std::vector<std::string> frames = m_port->takeSentMessages();
        EXPECT_EQ(frames.size(), 1u);
        // EXPECT_EQ does not leave the function, so an empty list has to be caught here before
        // back() is called on it.
        if (frames.empty()) {
            return {};
        }
        const std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(frames.back());
        EXPECT_TRUE(message.has_value()) << "the frame's length does not match its content";
        // A frame that cannot be decoded gives an empty message, so the caller's comparisons fail
        // too instead of reading a missing value.
        return message.value_or(pclink::AdxMessage{});
    }

    static std::string itemsText(const pclink::AdxMessage& message)
    {
        // Gives the header in the form used by the tables, for example "LoadResult(Valid=true)".
        // The object's bytes are left out and compared on their own.
        std::string text = message.name + "(";
        const char* separator = "";
        for (const auto& [tag, value] : message.items) {
            text += separator + tag + "=" + value;
            separator = ", ";
        }
        return text + ")";
    }

    // Borrowed from the link and valid only between SetUp and TearDown.
    SPDS::CInProcessPort* m_port = nullptr;

private:
    // The stream is built with a receiver, but these tests only send, so arriving data is ignored.
    class CNoReceiver : public ADX::IDataReceivedCB {
    public:
        void onDataReceived() override {}
    };
    CNoReceiver m_receiver;
    std::unique_ptr<SPDS::CInProcessProtokollMGR> m_link;
    std::unique_ptr<ADX::CADXInputStream> m_stream;
    std::vector<MMU::CRcPtr<CLoadContentProvider>> m_contentProviders;
};

TEST_F(LoadCommands, LoadFileSendsTheMatchedEntrysBytesBehindItsHeader)
{
    const MMU::CRcPtr<CLoadContentProvider> card = addContentDevice("PC_CARD");
    addDevice("GONE", 1000.0F, false);
    const PCC::CatalogFolderPtr root = card->root();
    // The length is given because the second byte is zero; without it the string would end after
    // the first byte.
    const std::string colours("\x01\x00\x02\xff", 4);
    root->getFactory()->createEntry("Flower.EXP")->setProperty(loadBytesProperty(79, colours));
    // At 5000 bytes the design is longer than two blocks of 2048, so a loss at a block border
    // would show.
    card->files["Flower.EXP"] = loadPattern(5000);
    // An empty colour value gives no DesignInfo item (the property alone makes a design); the
    // read-only flag is sent.
    const PCC::CatalogEntryPtr notes = root->getFactory()->createEntry("notes.txt");
    notes->setProperty(loadBytesProperty(79, ""));
    notes->setReadOnly(true);
    // The zero byte and the line end have to arrive unchanged, which shows that the file is not
    // treated as text.
    card->files["notes.txt"] = std::string("a\0b\r\n", 5);
    root->getFactory()->createEntry("empty.exp");
    // Stored but empty, so its reader succeeds with no bytes, unlike lost.dst below, which has
    // nothing stored at all. Both rows expect an empty object.
    card->files["empty.exp"] = "";
    // Its reader cannot open the file: the header alone.
    root->getFactory()->createEntry("lost.dst");
    const PCC::CatalogFolderPtr designs = root->getFactory()->createFolder("DESIGNS");
    designs->getFactory()->createEntry("rose.exp");
    card->files["rose.exp"] = "rose";
    // A folder with a file's name, placed so that the request for z.exp meets it and has to answer
    // 16.
    designs->getFactory()->createFolder("Z.EXP");

    struct Case {
        Items items;
        bool executed;
        std::string reply;
        std::string object;
    };
    // FileName is the catalog's spelling, so requests for flower.exp and FLOWER.exp share this
    // header.
    const std::string designHeader =
        "LoadResult(FileName=Flower.EXP, Valid=true, Type=design, ReadOnly=false, DesignInfo=" + colours + ")";
    // A doubled separator counts as one. A trailing one is dropped, so PC_CARD/DESIGNS/ looks for
    // a file DESIGNS and gives 16, while PC_CARD/ leaves no file name and is refused with 4. A
    // leading separator leaves no known device and gives 20.
    const std::vector<Case> cases = {
        {{{"Path", "PC_CARD/flower.exp"}}, true, designHeader, loadPattern(5000)},
        {{{"X", "1"}, {"Path", "PC_CARD\\\\FLOWER.exp"}}, true, designHeader, loadPattern(5000)},
        {{{"Path", "PC_CARD/NOTES.TXT"}},
         true,
         "LoadResult(FileName=notes.txt, Valid=true, Type=design, ReadOnly=true)",
         std::string("a\0b\r\n", 5)},
        {{{"Path", "PC_CARD/empty.exp"}},
         true,
         "LoadResult(FileName=empty.exp, Valid=true, Type=design, ReadOnly=false)",
         ""},
        {{{"Path", "PC_CARD/lost.dst"}},
         true,
         "LoadResult(FileName=lost.dst, Valid=true, Type=unknown, ReadOnly=false)",
         ""},
        {{{"Path", "PC_CARD/DESIGNS/Rose.EXP"}},
         true,
         "LoadResult(FileName=rose.exp, Valid=true, Type=design, ReadOnly=false)",
         "rose"},
        // A folder of the name is no file; folder names along the path match exactly.
        {{{"Path", "PC_CARD/DESIGNS/z.exp"}}, true, "Status(Result=false, Message=16)", ""},
        {{{"Path", "PC_CARD/nope.exp"}}, true, "Status(Result=false, Message=16)", ""},
        {{{"Path", "PC_CARD/designs/rose.exp"}}, true, "Status(Result=false, Message=17)", ""},
        {{{"Path", "PC_CARD/NOPE/DESIGNS/rose.exp"}}, true, "Status(Result=false, Message=17)", ""},
        {{{"Path", "NODEV/rose.exp"}}, true, "Status(Result=false, Message=20)", ""},
        {{{"Path", "/rose.exp"}}, true, "Status(Result=false, Message=20)", ""},
        {{{"Path", "GONE/rose.exp"}}, true, "Status(Result=false, Message=17)", ""},
        // Refused before the device is asked: the path names no file.
        {{{"Path", "PC_CARD"}}, false, "Status(Result=false, Message=4)", ""},
        {{{"Path", "PC_CARD/DESIGNS/"}}, true, "Status(Result=false, Message=16)", ""},
        {{{"Path", "PC_CARD/"}}, false, "Status(Result=false, Message=4)", ""},
        {{{"Path", "PC_CARD/DESIGNS/."}}, false, "Status(Result=false, Message=4)", ""},
        {{{"Path", "PC_CARD/DESIGNS/.."}}, false, "Status(Result=false, Message=4)", ""},
        {{}, false, "Status(Result=false, Message=0)", ""},
    };
    // Six rows find a file: Flower.EXP twice, and notes.txt, empty.exp, lost.dst and rose.exp once
    // each. The reader count after the loop rests on this, so a new row that finds a file raises
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        auto command = make<ADX::CCmdLoadFile>(c.items, nullptr);
        // This holds before execution and even for a request without tags, so it does not tell
        // whether a file was found.
        ASSERT_TRUE(command->hasObject());
        adxdevtest::CDoneRecorder recorder;
        command->setDoneCallback(&recorder);
        EXPECT_EQ(command->execute(), c.executed);
        if (c.executed) {
            // The wait ends at the first done call. settle() then follows before the calls are
            // counted, to give a wrong second call the chance to show.
            ASSERT_TRUE(kvdtest::waitUntil([&] { return recorder.calls() > 0; }));
            settle();
        }
        EXPECT_EQ(recorder.calls(), c.executed ? 1 : 0);
        // A success is sent as a header with bytes behind it, a failure as the plain reply, so the
        // two are read in different ways.
        if (c.executed && recorder.success()) {
            const pclink::AdxMessage reply = sendObjectReply(*command);
            EXPECT_EQ(itemsText(reply), c.reply);
            // Only the size is printed on failure, not thousands of binary bytes.
            EXPECT_TRUE(reply.object == c.object) << reply.object.size() << " bytes";
        } else {
            EXPECT_EQ(adxdevtest::describe(command->getReply()), c.reply);
        }
    }
    // One reader for each file found.
    EXPECT_EQ(card->readers.load(), 6);
}

TEST_F(LoadCommands, LoadFileLeavesTheEndOfTheFrameToTheStream)
{
    // The frame goes out when the stream lets go of its writer, which it then waits for: bytes
    // sent before that would leave the stream waiting for a confirmation that came already.
    const MMU::CRcPtr<CLoadContentProvider> card = addContentDevice("PC_CARD");
    card->root()->getFactory()->createEntry("rose.exp");
    card->files["rose.exp"] = loadPattern(3000);
    auto command = make<ADX::CCmdLoadFile>({{"Path", "PC_CARD/rose.exp"}}, nullptr);
    ASSERT_TRUE(run(*command).success);
    // The writer is taken straight from the port, without the stream, so the message holds the
    // file's bytes and no frame header.
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = m_port->createWriter();
    command->writeObject(writer);
    EXPECT_TRUE(m_port->takeSentMessages().empty());
    // Dropping this reference lets the message out. If the command had kept one of its own after
    // writeObject, nothing would be sent here.
    writer = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    const std::vector<std::string> sent = m_port->takeSentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0] == loadPattern(3000));
}

TEST_F(LoadCommands, LoadFileReadsOneOfSeveralEntriesWhoseNamesDifferOnlyInCase)
{
    const MMU::CRcPtr<CLoadContentProvider> card = addContentDevice("PC_CARD");
    card->root()->getFactory()->createEntry("a.exp");
    card->root()->getFactory()->createEntry("A.EXP");
    card->files["a.exp"] = "small";
    card->files["A.EXP"] = "CAPITAL";
    // A.exp equals neither stored name exactly but matches both when case is ignored.
    auto command = make<ADX::CCmdLoadFile>({{"Path", "PC_CARD/A.exp"}}, nullptr);
    const Outcome outcome = run(*command);
    EXPECT_EQ(outcome.doneCalls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(card->readers.load(), 1);
    const pclink::AdxMessage reply = sendObjectReply(*command);
    // Which of the two entries is taken is left open. The name and the bytes have to belong
    // together: a.exp with "small" or A.EXP with "CAPITAL".
    EXPECT_EQ(reply.object, card->files[reply.value("FileName").value_or("?")]);
}

// Records the size of every raw read and write; a reader that does not tell the bytes it has left
// (a stream whose end comes when it comes) is read in blocks.
class CLoadRecordingReader : public SERI::CBinaryBufferReader {
public:
    // Both the bytes and the list of counts are used by reference, so they have to outlive the
    // reader.
    CLoadRecordingReader(const std::string& bytes, std::vector<std::int32_t>& counts, bool tellsItsEnd)
        : CBinaryBufferReader(bytes.data(), static_cast<std::int32_t>(bytes.size())), m_counts(counts),
          m_tellsItsEnd(tellsItsEnd)
    {
    }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override
    {
        const std::int32_t count = CBinaryBufferReader::readBytes(buffer, length);
        // The count delivered is recorded, not the length asked for, so a short last block shows
        // as 904 and a read at the end as 0.
        m_counts.push_back(count);
        return count;
    }
    // The value -1 stands for an unknown rest and makes the design data read block by block.
    std::int32_t getBytesLeft() const override { return m_tellsItsEnd ? CBinaryBufferReader::getBytesLeft() : -1; }

private:
    std::vector<std::int32_t>& m_counts;
    bool m_tellsItsEnd;
};

class CLoadRecordingWriter : public ADX::CADXOutputStreamCounter {
public:
    explicit CLoadRecordingWriter(std::vector<std::int32_t>& counts) : m_counts(counts) {}
    void writeBytes(const std::uint8_t* data, std::int32_t length) override
    {
        // Both ways of writing are recorded, so the test sees the block sizes whichever one the
        // code uses. The call to the base class keeps getCount() right.
        m_counts.push_back(length);
        CADXOutputStreamCounter::writeBytes(data, length);
    }
    void writeBlock(const char* data, std::int32_t length) override
    {
        m_counts.push_back(length);
        CADXOutputStreamCounter::writeBlock(data, length);
    }

private:
    std::vector<std::int32_t>& m_counts;
};

TEST(CCmdLoadFileDesignData, ReadsItsInputInOneReadOrInBlocksOfAtMost2048BytesAndWritesOneBlock)
{
    struct Case {
        std::size_t size;
        bool tellsItsEnd;
        std::vector<std::int32_t> reads;
    };
    // With the end untold, 5000 bytes come as 2048, 2048 and 904, and the short block ends the
    // reading. Exactly 2048 bytes need one more read that returns 0, since a full block does not
    // show the end. An empty input is expected to cause no read in either form.
    const Case cases[] = {
        {5000, true, {5000}},     {2048, true, {2048}}, {1, true, {1}}, {0, true, {}}, {5000, false, {2048, 2048, 904}},
        {2048, false, {2048, 0}}, {1, false, {1}},      {0, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.tellsItsEnd ? " bytes, its end told" : " bytes, its end untold"));
        const std::string bytes = loadPattern(c.size);
        std::vector<std::int32_t> reads;
        ADX::CCmdLoadFile::CDesignData data;
        {
            SERI::CTextFileInput input(
                SERI::CTextFileInput::ReaderPtr(new CLoadRecordingReader(bytes, reads, c.tellsItsEnd)),
                SERI::kFormatBinary);
            input.streamObject(data);
        }
        EXPECT_EQ(reads, c.reads);
        EXPECT_TRUE(data.getData() == bytes);

        std::vector<std::int32_t> writes;
        auto* writer = new CLoadRecordingWriter(writes);
        // This reference keeps the writer alive after the output is gone, so its count can still
        // be read below.
        MMU::CGenericRcPtr<BTI::ITypedWriter> held(writer);
        {
            SERI::CTextFileOutput output(held, SERI::kFormatBinary);
            data.writeTo(output);
            EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
        }
        EXPECT_EQ(writer->getCount(), c.size);
        // Writing does not follow the read blocks: 5000 bytes read in three parts go out as one
        // block. Empty data still causes one write, of length 0.
        EXPECT_EQ(writes, std::vector<std::int32_t>{static_cast<std::int32_t>(c.size)});
    }
}

TEST(CCmdLoadFileDesignData, AnInputWithoutRawReadsIsRefusedWithoutStoppingTheMachine)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const std::string xml = "<root><CDesignData/></root>";
    ADX::CCmdLoadFile::CDesignData data;
    // Old content is put in first, so that the empty result below proves that a refused read
    // clears it and does not merely leave it unfilled.
    data.setData("old");
    // The same kind of reader as in the binary tests, but opened as XML, a format in which the
    // design data cannot get at raw bytes.
    SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(
                                   new SERI::CBinaryBufferReader(xml.data(), static_cast<std::int32_t>(xml.size()))),
                               SERI::kFormatXmlenv);
    input.streamObject(data);
    EXPECT_TRUE(data.getData().empty());
    EXPECT_NE(capture.text().find("the input has no raw form"), std::string::npos) << capture.text();
}

class LoadObject : public LoadCommands {
protected:
    void SetUp() override
    {
        LoadCommands::SetUp();
        // The root of "Personal": the object folder A (id 12) holding the entries A and b and the
        // sub-folder S (id 3) with the entry s; the folder B (id 70000 & 0xFFFF = 4464) and the
        // entry E (id 9).
        const PCC::CatalogFolderPtr root = addDevice("Personal");
        objectA = root->getFactory()->createFolder("A");
        objectA->setObjectId(12);
        const PCC::CatalogEntryPtr a = objectA->getFactory()->createEntry("A");
        a->setProperty(pcctest::longProperty(500, 7));
        const PCC::CatalogEntryPtr b = objectA->getFactory()->createEntry("b");
        b->setProperty(pcctest::stringProperty(501, "blue"));
        const PCC::CatalogFolderPtr sub = objectA->getFactory()->createFolder("S");
        sub->setObjectId(3);
        sub->getFactory()->createEntry("s");
        root->getFactory()->createFolder("B")->setObjectId(4464);
        root->getFactory()->createEntry("E")->setObjectId(9);
        addDevice("GONE", 1000.0F, false);
    }

    // Builds the expected property text with the property set's own XML output. The comparison
    // therefore settles the order and framing around it, while the separate search for PARAM_ID
    // 501 looks into the text itself.
    static std::string xmlOf(const PCC::CatalogEntryPtr& entry)
    {
        PARI::CReadParamSet properties;
        entry->getProperties(properties);
        std::string xml;
        EXPECT_TRUE(properties.toXmlString(xml));
        return xml;
    }
    static PCC::CatalogEntryPtr entryOf(const PCC::CatalogFolderPtr& folder, const std::string& name)
    {
        const PCC::CatalogNodePtr node = folder->findChild(name);
        // The cast is unchecked, so the name has to be that of an existing entry and not of a
        // folder.
        return PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
    }

    PCC::CatalogFolderPtr objectA;
};

TEST_F(LoadObject, WritesTheObjectFoldersEntriesAndSubFoldersAsNestedBlocks)
{
    const PCC::CatalogFolderPtr sub = ADX::CDevicePath::childFolder(*objectA, "S");
    const std::string q = "\"";
    // Each id is followed by a space inside the quotes, and the FolderEntries line ends in a bare
    // carriage return while the others end in both characters. SIZE is 0 in both blocks, whatever
    // they hold. Folders and entries are sorted together, which puts the block of S before the
    // entries b and A.
    const std::string expected = "<OBJECT>\r\n<SRC_INFO ID=" + q + "12 " + q + ">\r\n<FolderEntries SIZE=" + q + "0" +
                                 q + ">\r" + "<Element TYPE=" + q + "CatalogEntry" + q + ">\r\n" +
                                 // Descending by the upper-cased names: S, b, A.
                                 "<OBJECT>\r\n<SRC_INFO ID=" + q + "3 " + q + ">\r\n<FolderEntries SIZE=" + q + "0" +
                                 q + ">\r" + "<Element TYPE=" + q + "CatalogEntry" + q + ">\r\n" +
                                 "<DataItem name=" + q + "s" + q + ">\r\n" + xmlOf(entryOf(sub, "s")) +
                                 "</DataItem>\r\n" + "</Element>\r\n</FolderEntries>\r\n</SRC_INFO>\r\n</OBJECT>\r\n" +
                                 "<DataItem name=" + q + "b" + q + ">\r\n" + xmlOf(entryOf(objectA, "b")) +
                                 "</DataItem>\r\n" + "<DataItem name=" + q + "A" + q + ">\r\n" +
                                 xmlOf(entryOf(objectA, "A")) + "</DataItem>\r\n" +
                                 "</Element>\r\n</FolderEntries>\r\n</SRC_INFO>\r\n</OBJECT>\r\n";
    EXPECT_NE(xmlOf(entryOf(objectA, "b")).find("<PARAM_ID>501 </PARAM_ID>"), std::string::npos);

    // The id 77 belongs to no folder, so the match on the name A alone is enough.
    auto command = make<ADX::CCmdLoadObject>(
        {{"ClassName", "Personal"}, {"ObjectName", "A"}, {"ObjectId", adxtest::le32(77)}}, nullptr);
    const Outcome outcome = run(*command);
    EXPECT_EQ(outcome.doneCalls, 1) << "the nested block does not end the command";
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(command->getContent(), expected);
    const pclink::AdxMessage reply = sendObjectReply(*command);
    // The header has no file name or type, unlike that of LoadFile. The text follows as the object
    // and has to equal getContent().
    EXPECT_EQ(itemsText(reply), "LoadResult(Valid=true)");
    EXPECT_EQ(reply.object, expected);
}

TEST_F(LoadObject, FindsTheObjectByNameOrSixteenBitIdAmongTheRootsChildren)
{
    struct Case {
        Items items;
        bool executed;
        const char* reply;
        // The id as the text's first block shows it, with its trailing space. An empty value marks
        // a row that fails, and only then is the reply compared.
        const char* firstId;
    };
    // An id without a name is enough, as the first row shows. A missing class name gives the same
    // code 20 as an unknown device. If 70000 were cut to 16 bits it would become 4464 and wrongly
    // find B, so the row that asks for b expects 7.
    const Case cases[] = {
        {{{"ClassName", "Personal"}, {"ObjectId", adxtest::le32(12)}}, true, "", "12 "},
        {{{"ClassName", "Personal"}, {"ObjectName", "B"}, {"ObjectId", adxtest::le32(70000)}}, true, "", "4464 "},
        // 70000 is no 16-bit id: only the name could match.
        {{{"ClassName", "Personal"}, {"ObjectName", "b"}, {"ObjectId", adxtest::le32(70000)}},
         true,
         "Status(Result=false, Message=7)",
         ""},
        {{{"X", "1"}, {"ClassName", "Personal"}, {"ObjectName", "A"}}, true, "", "12 "},
        // Object names match exactly, and a sub-folder of an object is no object.
        {{{"ClassName", "Personal"}, {"ObjectName", "a"}, {"ObjectId", adxtest::le32(1)}},
         true,
         "Status(Result=false, Message=7)",
         ""},
        {{{"ClassName", "Personal"}, {"ObjectName", "S"}, {"ObjectId", adxtest::le32(3)}},
         true,
         "Status(Result=false, Message=7)",
         ""},
        // An entry is no object folder.
        {{{"ClassName", "Personal"}, {"ObjectName", "E"}, {"ObjectId", adxtest::le32(1)}},
         true,
         "Status(Result=false, Message=7)",
         ""},
        {{{"ClassName", "NODEV"}, {"ObjectName", "A"}}, true, "Status(Result=false, Message=20)", ""},
        {{{"ObjectName", "A"}}, true, "Status(Result=false, Message=20)", ""},
        {{{"ClassName", "GONE"}, {"ObjectName", "A"}}, true, "Status(Result=false, Message=17)", ""},
        // An id of 2 bytes ends the reading at once: the name after it is not read.
        {{{"ClassName", "Personal"}, {"ObjectId", std::string("\x0c\x00", 2)}, {"ObjectName", "A"}},
         false,
         "Status(Result=false, Message=5)",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.back().second + " " + std::to_string(c.items.size()));
        auto command = make<ADX::CCmdLoadObject>(c.items, nullptr);
        // This holds for the row with the short id as well: that id makes execute() refuse with
        // code 5, but the body does not count as broken.
        EXPECT_FALSE(command->isBodyBroken());
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        if (*c.firstId != '\0') {
            EXPECT_TRUE(outcome.success);
            const std::string opening = std::string("<OBJECT>\r\n<SRC_INFO ID=\"") + c.firstId + "\">";
            // Only the start of the text is compared. It is enough to tell which folder was found,
            // since the ids differ.
            EXPECT_EQ(command->getContent().rfind(opening, 0), 0u) << command->getContent();
        } else {
            EXPECT_FALSE(outcome.success);
            EXPECT_EQ(outcome.reply, c.reply);
        }
    }
}

TEST_F(LoadObject, TheTextIsWrittenInBlocksOf2048BytesTheSameOnEveryCall)
{
    // 40 entries with long names make a text of several blocks.
    for (int i = 0; i < 40; ++i) {
        // Starting at 100 keeps every number at three digits, so all names have 89 characters and
        // differ only in the number.
        objectA->getFactory()->createEntry("entry-" + std::to_string(100 + i) + std::string(80, 'x'));
    }
    auto command = make<ADX::CCmdLoadObject>({{"ClassName", "Personal"}, {"ObjectName", "A"}}, nullptr);
    ASSERT_TRUE(run(*command).success);
    const std::size_t size = command->getContent().size();
    // A text longer than 4096 bytes has at least three blocks, so at least two full ones are
    // checked below.
    ASSERT_GT(size, 2 * ADX::CCmdLoadObject::kBlockSize);
    std::vector<std::int32_t> blocks;
    // The object is written twice for each reply, once to count and once to send, so the second
    // call must not find the text used up.
    for (int call = 0; call < 2; ++call) {
        blocks.clear();
        auto* writer = new CLoadRecordingWriter(blocks);
        const MMU::CGenericRcPtr<BTI::ITypedWriter> held(writer);
        command->writeObject(held);
        EXPECT_EQ(writer->getCount(), size);
        // This rounds up: 4097 bytes would give 6144 / 2048 = 3 blocks. The assertion stops the
        // test when the number is wrong, before the sizes are looked at.
        ASSERT_EQ(blocks.size(), (size + 2047) / 2048);
        // The last block may be shorter and is left out. Writing i + 1 on the left avoids the
        // wrap-around that size() - 1 would have for an empty list.
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i], 2048);
        }
    }
}

TEST_F(LoadObject, UnknownTagsAreNamedInTheWarningAndTheRequestIsTraced)
{
    // The trace level is shared by the whole program, so it is saved here and set back at the end
    // for the tests that follow.
    const std::int32_t level = ADX::g_trace.getLevel();
    ADX::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Both lines are traced while the command is made, so it is never executed. The id 65536 does
    // not fit into 16 bits, and the trace has to show it in full and not as 0.
    auto command = make<ADX::CCmdLoadObject>(
        {{"Colour", "red"}, {"ClassName", "Personal"}, {"ObjectName", "A"}, {"ObjectId", adxtest::le32(65536)}},
        nullptr);
    EXPECT_NE(capture.text().find("Invalid ID-tag in LoadObject message: Colour"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("CCmdLoadObject - DeviceName= <Personal> ObjectName= <A> ObjectId= <65536>"),
              std::string::npos)
        << capture.text();
    ADX::g_trace.setLevel(level);
}

} // namespace
