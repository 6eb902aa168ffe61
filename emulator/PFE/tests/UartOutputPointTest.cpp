// The serial device base as a machine component and an emulated device use it: a command written
// is taken by the device inside the write, an answer completes a read at once or later, the ring
// wraps, closing drops a pending read, and bytes beyond any buffer are cut short with a Warning
// instead of stopping the machine. Notifications may read and write again, on several threads.
#include "emulator/PFE/CUartOutputPoint.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IUartDeviceCB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using PFE::CUartOutputPoint;

// Drives a UART point through a device that is point, reader and writer in one object. A test
// writes or reads through the stream interfaces; onWritten takes the bytes inside that write and,
// when echoing, puts them back, which completes a pending read of that length or leaves them
// buffered. The callback counts notifications and can run a function that reads and writes again
// from within. The tests at the end write on two threads, told apart by a mark per thread.
std::size_t occurrencesOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A device that keeps what it takes and, when echoing, answers every write with its bytes.
class CTestDevice : public CUartOutputPoint,
                    public CUartOutputPoint::CStreamWriter,
                    public CUartOutputPoint::CStreamReader {
public:
    CTestDevice()
    {
        attachReader(this);
        attachWriter(this);
    }
    void onWritten(std::uint32_t length) override
    {
        {
            // The mutex is held only for the records and released before putBytes. An echo can
            // complete a pending read, whose notification may read again on this thread and reach
            // onRead; that takes the same non-recursive mutex and would lock the thread against
            // itself.
            std::lock_guard lock(mutex);
            written.push_back(length);
        }
        if (!taking) {
            return;
        }
        std::string bytes(length, '\0');
        bytes.resize(takeBytes(bytes.data(), length));
        {
            std::lock_guard lock(mutex);
            taken += bytes;
            takes.push_back(bytes);
            // Counts a take holding a byte this thread did not write, which works because
            // onWritten runs on the writing thread: thread '1' writing "11" but taking "12"
            // differs from "11". Mark 0, the default, switches the check off.
            if (t_mark != 0 && bytes != std::string(bytes.size(), t_mark)) {
                ++foreignTakes;
            }
        }
        if (echo) {
            putBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        }
    }
    void onRead(std::uint32_t count) override
    {
        std::lock_guard lock(mutex);
        reads.push_back(count);
    }
    std::uint32_t put(const std::string& bytes)
    {
        return putBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }

    // The byte that the writing thread writes, when a test sets one: a write must be taken whole
    // by the device inside that write.
    static inline thread_local char t_mark = 0;
    // Guards the records: the threaded tests write on two threads.
    std::mutex mutex;
    int foreignTakes = 0;
    bool taking = true;
    bool echo = false;
    std::string taken;
    // What each onWritten took.
    std::vector<std::string> takes;
    // The length given to each onWritten, also with taking off; a write of which nothing was kept
    // adds a 0.
    std::vector<std::uint32_t> written;
    std::vector<std::uint32_t> reads;
};

// Counts the notifications; onReceived and onSent, when set, run inside onDataReceived and
// onDataSent.
class CCallback : public IOPI::IUartDeviceCB {
public:
    void onStreamError(int) override {}
    void onDataReceived() override
    {
        ++received;
        if (onReceived) {
            onReceived();
        }
    }
    void onDataSent() override
    {
        ++sent;
        if (onSent) {
            onSent();
        }
    }
    std::atomic<int> received{0};
    std::atomic<int> sent{0};
    // May run on two threads at once, so it is set before the threads start. A test that goes on
    // after the captured locals end clears it first.
    std::function<void()> onReceived;
    std::function<void()> onSent;
};

class UartOutputPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.setCallback(&callback));
        reader = device.getStreamReader();
        writer = device.getStreamWriter();
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(writer, nullptr);
    }
    std::uint32_t write(const std::string& bytes)
    {
        return writer->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }

    // Both stream bases have a getOwner, so the cast says whose owner is meant; a plain call would
    // be ambiguous.
    CUartOutputPoint* readerOwner() { return static_cast<CUartOutputPoint::CStreamReader&>(device).getOwner(); }
    CUartOutputPoint* writerOwner() { return static_cast<CUartOutputPoint::CStreamWriter&>(device).getOwner(); }

    CTestDevice device;
    CCallback callback;
    // Fetched once and kept: reader and writer are parts of the device itself, so they go on
    // working when a test attaches a stream to another point.
    IOPI::IStreamReader* reader = nullptr;
    IOPI::IStreamWriter* writer = nullptr;
};

TEST_F(UartOutputPoint, WriteIsTakenByTheDeviceInsideTheCallAndNotifiedOnce)
{
    EXPECT_EQ(write("0123456789"), 10u);
    EXPECT_EQ(callback.sent, 1);
    EXPECT_EQ(device.written, std::vector<std::uint32_t>{10});
    EXPECT_EQ(device.taken, "0123456789");
    EXPECT_EQ(device.getWaiting(), 0u);
    EXPECT_EQ(callback.received, 0);
}

TEST_F(UartOutputPoint, AnAnswerAlreadyThereCompletesTheReadAtOnce)
{
    device.echo = true;
    write("abc");
    char buffer[3] = {};
    EXPECT_EQ(reader->read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(callback.received, 1);
    EXPECT_EQ(device.reads, std::vector<std::uint32_t>{3});
    EXPECT_EQ(device.getBuffered(), 0u);
    EXPECT_FALSE(device.isReadPending());
}

TEST_F(UartOutputPoint, APendingReadIsCompletedByAnAnswerOfItsLength)
{
    device.put("ab");
    char buffer[4] = {'.', '.', '.', '.'};
    // Two of the four bytes are there: the read copies them, returns 2 and stays pending, so the
    // buffer must live until the read is completed or dropped.
    EXPECT_EQ(reader->read(buffer, 4), 2u);
    EXPECT_EQ(callback.received, 0);
    EXPECT_TRUE(device.isReadPending());

    // The answer has the 4 bytes the read asked for, not the 2 it still lacks, and that length
    // completes it. "cd" fills the buffer; "ef" stays for the next read.
    device.put("cdef");
    EXPECT_EQ(callback.received, 1);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_FALSE(device.isReadPending());
    EXPECT_EQ(device.getBuffered(), 2u);
    char rest[2] = {};
    EXPECT_EQ(reader->read(rest, 2), 2u);
    EXPECT_EQ(std::string(rest, 2), "ef");
    EXPECT_EQ(callback.received, 2);
}

TEST_F(UartOutputPoint, AnAnswerOfAnotherLengthDropsThePendingRead)
{
    char buffer[4] = {'.', '.', '.', '.'};
    EXPECT_EQ(reader->read(buffer, 4), 0u);
    // Six bytes do not match the 4 asked for, so the read is dropped with its buffer untouched.
    // The answer itself is kept: the next read takes "0123" and leaves 2.
    device.put("012345");
    EXPECT_FALSE(device.isReadPending());
    EXPECT_EQ(callback.received, 0) << "a dropped read is not notified";
    EXPECT_EQ(std::string(buffer, 4), "....");

    char again[4] = {};
    EXPECT_EQ(reader->read(again, 4), 4u);
    EXPECT_EQ(std::string(again, 4), "0123");
    EXPECT_EQ(callback.received, 1);
    EXPECT_EQ(device.getBuffered(), 2u);
}

TEST_F(UartOutputPoint, CloseEmptiesBothStreamsAndDropsAPendingRead)
{
    device.taking = false;
    write("waiting");
    device.put("xy");
    char buffer[4] = {};
    EXPECT_EQ(reader->read(buffer, 4), 2u);
    EXPECT_TRUE(device.close());
    EXPECT_FALSE(device.isReadPending());
    EXPECT_EQ(device.getBuffered(), 0u);
    EXPECT_EQ(device.getWaiting(), 0u);

    // Four bytes are the length the earlier read asked for, so this put would complete and notify
    // it if close had left it pending.
    device.put("abcd");
    EXPECT_EQ(callback.received, 0) << "no notification after close";
    EXPECT_EQ(std::string(buffer, 2), "xy");
}

TEST_F(UartOutputPoint, FiveThousandBytesInChunksWrapTheRing)
{
    std::string sent;
    for (int i = 0; i < 5000; ++i) {
        sent += static_cast<char>('A' + (i * 7) % 26);
    }
    // Fifteen chunks of 333 make 4995 bytes and the last has 5, hence 16 notifications. The
    // thirteenth covers bytes 3996 to 4328 and so passes the ring's 4095; nothing is dropped
    // because the device empties the ring inside each write.
    for (std::size_t at = 0; at < sent.size(); at += 333) {
        const std::string chunk = sent.substr(at, 333);
        ASSERT_EQ(write(chunk), chunk.size());
    }
    EXPECT_EQ(device.taken, sent);
    EXPECT_EQ(callback.sent, 16);
}

// Bytes from the machine and answers nobody reads are outside input: cut short, traced, never a
// stop of the process.
TEST_F(UartOutputPoint, BytesBeyondTheBuffersAreDroppedWithAWarning)
{
    {
        SCOPED_TRACE("a device that takes nothing fills the writer's ring");
        device.taking = false;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(write(std::string(4000, 'a')), 4000u);
        EXPECT_EQ(trace.text(), "");
        EXPECT_EQ(write(std::string(200, 'b')), 95u) << "the ring keeps 4095 bytes";
        EXPECT_EQ(write("c"), 0u);
        EXPECT_EQ(device.written, (std::vector<std::uint32_t>{4000, 95, 0}));
        EXPECT_EQ(callback.sent, 3);
        EXPECT_NE(trace.text().find("105 of 200 bytes dropped"), std::string::npos) << trace.text();
        EXPECT_NE(trace.text().find("PFE/Warning"), std::string::npos) << trace.text();
        EXPECT_EQ(device.getWaiting(), 4095u);
    }
    {
        SCOPED_TRACE("the device asks for more than was written");
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::string target(5000, '.');
        EXPECT_EQ(device.takeBytes(target.data(), 5000), 4095u);
        // The 'a' bytes stand at 0 to 3999 and the 95 'b' bytes at 4000 to 4094, so position 4095
        // is the first left unwritten.
        EXPECT_EQ(target.substr(3999, 3), "abb");
        EXPECT_EQ(target[4095], '.');
        EXPECT_EQ(device.takeBytes(target.data(), 1), 0u);
        EXPECT_NE(trace.text().find("asked for 5000 bytes, only 4095"), std::string::npos) << trace.text();
        device.taking = true;
        EXPECT_EQ(write("after"), 5u) << "the ring is usable again";
        EXPECT_EQ(device.taken, "after");
    }
    {
        SCOPED_TRACE("answers nobody reads fill the reader");
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(device.put(std::string(4000, 'x')), 4000u);
        // The reader holds 4096 bytes, one more than the writer's ring. After 4000 there is room
        // for 96 of these 200; 104 are dropped, and the 100 single bytes that follow bring the
        // count to 204 without a further Warning.
        EXPECT_EQ(device.put(std::string(200, 'y')), 96u);
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(device.put("z"), 0u);
        }
        EXPECT_NE(trace.text().find("104 of 200 bytes dropped"), std::string::npos) << trace.text();
        EXPECT_EQ(occurrencesOf(trace.text(), "nobody reads"), 1u) << "one Warning for the whole overflow";
        EXPECT_EQ(device.getDroppedBytes(), 204u);
        EXPECT_EQ(device.getBuffered(), 4096u);

        // Reading makes room again; the unread bytes keep their order.
        std::string first(4000, '\0');
        // This read leaves 96 bytes and 3000 more make 3096, so 1000 of the next 1002 fit and the
        // dropped count goes from 204 to 206. The room made in between makes that a new overflow
        // with its own Warning.
        EXPECT_EQ(reader->read(first.data(), 4000), 4000u);
        EXPECT_EQ(device.put(std::string(3000, 'w')), 3000u);
        EXPECT_EQ(device.put(std::string(1002, 'v')), 1000u) << "a new overflow after the read";
        EXPECT_EQ(occurrencesOf(trace.text(), "nobody reads"), 2u) << trace.text();
        EXPECT_EQ(device.getDroppedBytes(), 206u);
        std::string rest(4096, '\0');
        EXPECT_EQ(reader->read(rest.data(), 4096), 4096u);
        EXPECT_EQ(rest, std::string(96, 'y') + std::string(3000, 'w') + std::string(1000, 'v'));
        EXPECT_EQ(device.getBuffered(), 0u);
    }
    {
        SCOPED_TRACE("a single answer longer than the whole buffer");
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        char buffer[8] = {};
        EXPECT_EQ(reader->read(buffer, 8), 0u);
        EXPECT_EQ(device.put(std::string(8, 'p')), 8u) << "completes the pending read";
        EXPECT_EQ(device.put(std::string(10000, 'q')), 4096u);
        EXPECT_EQ(device.getBuffered(), 4096u);
        EXPECT_EQ(occurrencesOf(trace.text(), "nobody reads"), 1u) << trace.text();
        EXPECT_EQ(device.getDroppedBytes(), 206u + 5904u);
        EXPECT_EQ(device.put("r"), 0u);
        // A reset empties the reader and ends the overflow but keeps the dropped count. The 2
        // added below are the "r" and the last byte of the 4097.
        device.reset();
        EXPECT_EQ(device.put(std::string(4097, 's')), 4096u) << "a reset makes room";
        EXPECT_EQ(occurrencesOf(trace.text(), "nobody reads"), 2u) << trace.text();
        EXPECT_EQ(device.getDroppedBytes(), 206u + 5904u + 2u);
    }
}

TEST_F(UartOutputPoint, AttachingMovesAStreamBetweenPointsAndDeletionDetaches)
{
    CUartOutputPoint other;
    other.attachReader(&device);
    EXPECT_EQ(other.getStreamReader(), &device);
    EXPECT_EQ(readerOwner(), &other);
    EXPECT_EQ(device.getStreamReader(), nullptr) << "the previous point forgets the stream";
    EXPECT_EQ(device.getStreamWriter(), writer);

    device.put("ab");
    char buffer[2] = {};
    EXPECT_EQ(reader->read(buffer, 2), 2u);
    EXPECT_EQ(callback.received, 0) << "the stream now notifies the other point's callback, which has none";

    other.attachReader(nullptr);
    EXPECT_EQ(readerOwner(), nullptr);
    {
        // The point ends with this scope while the stream lives on. Its destruction has to clear
        // the owner, because the write below goes through that stream; without an owner it still
        // returns 1 but notifies nobody.
        CUartOutputPoint shortLived;
        shortLived.attachWriter(&device);
        EXPECT_EQ(writerOwner(), &shortLived);
    }
    EXPECT_EQ(writerOwner(), nullptr) << "a deleted point leaves no dangling owner";
    EXPECT_EQ(write("x"), 1u);
    EXPECT_EQ(callback.sent, 0);
    {
        CTestDevice deleted;
        other.attachWriter(&deleted);
    }
    EXPECT_EQ(other.getStreamWriter(), nullptr) << "a deleted stream leaves no dangling stream";
}

TEST_F(UartOutputPoint, ANotificationMayReadAndWriteAgain)
{
    device.echo = true;
    std::string collected;
    char next = 0;
    int left = 5;
    callback.onReceived = [&] {
        collected += next;
        // The outer write echoes 'e', which leaves 4, so the next byte is 'a' + 3 = 'd'; then come
        // 'c', 'b' and 'a', and at 0 the chain stops after 5 notifications. The new read precedes
        // the write so that the one-byte echo finds a pending read of its length.
        if (--left > 0) {
            const char byte = static_cast<char>('a' + left - 1);
            reader->read(&next, 1);
            writer->write(&byte, 1);
        }
    };
    EXPECT_EQ(reader->read(&next, 1), 0u);
    write("e");
    EXPECT_EQ(collected, "edcba");
    EXPECT_EQ(callback.received, 5);
}

// A write from inside a write on the same thread is its own command: the device takes the outer
// write's bytes first, then the inner one's, each notified with onDataSent before its onWritten.
TEST_F(UartOutputPoint, AWriteFromInsideAWriteIsTakenAsItsOwnCommandAfterTheOuterOne)
{
    {
        SCOPED_TRACE("from onDataSent, with a further write from the inner write's onDataSent");
        std::vector<std::string> toWrite = {"xy", "z"};
        std::vector<std::uint32_t> answered;
        callback.onSent = [&] {
            if (!toWrite.empty()) {
                const std::string next = toWrite.front();
                toWrite.erase(toWrite.begin());
                answered.push_back(write(next));
            }
        };
        EXPECT_EQ(write("abc"), 3u);
        // The order 2, 1 shows that a nested write returns before its own onDataSent runs. Were
        // the notification made inside the nested call, the write of "z" would return first and
        // the order would be 1, 2.
        EXPECT_EQ(answered, (std::vector<std::uint32_t>{2, 1}));
        EXPECT_EQ(device.takes, (std::vector<std::string>{"abc", "xy", "z"}));
        EXPECT_EQ(device.written, (std::vector<std::uint32_t>{3, 2, 1}));
        EXPECT_EQ(callback.sent, 3);
        EXPECT_EQ(device.getWaiting(), 0u);
        callback.onSent = nullptr;
    }
    {
        SCOPED_TRACE("from onDataReceived of the device's answer, while the outer write waits");
        device.takes.clear();
        device.echo = true;
        char answer[2] = {};
        EXPECT_EQ(reader->read(answer, 2), 0u);
        bool once = true;
        callback.onReceived = [&] {
            if (once) {
                once = false;
                // The device is still inside onWritten for "mn" here, as its echo completed the
                // read; "pqr" has to wait until that is done.
                write("pqr");
            }
        };
        EXPECT_EQ(write("mn"), 2u);
        EXPECT_EQ(std::string(answer, 2), "mn");
        EXPECT_EQ(device.takes, (std::vector<std::string>{"mn", "pqr"}));
        device.echo = false;
        callback.onReceived = nullptr;
        reader->read(answer, 2);
        device.reset();
    }
    {
        SCOPED_TRACE("too many writes from one notification: the excess is dropped with a Warning");
        device.takes.clear();
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::vector<std::uint32_t> answered;
        bool once = true;
        callback.onSent = [&] {
            if (once) {
                once = false;
                // The first 32 writes are kept, 'A' to 'A' + 31, and the last 8 are refused, each
                // with its own Warning. With the outer "0" the device takes 33 commands, so
                // takes[32] is the last one kept.
                for (int i = 0; i < 40; ++i) {
                    answered.push_back(write(std::string(1, static_cast<char>('A' + i))));
                }
            }
        };
        EXPECT_EQ(write("0"), 1u);
        ASSERT_EQ(answered.size(), 40u);
        EXPECT_EQ(std::count(answered.begin(), answered.end(), 1u), 32);
        ASSERT_EQ(device.takes.size(), 33u);
        EXPECT_EQ(device.takes[1], "A");
        EXPECT_EQ(device.takes[32], std::string(1, static_cast<char>('A' + 31)));
        EXPECT_EQ(device.getWaiting(), 0u);
        EXPECT_EQ(occurrencesOf(trace.text(), "writes from inside a write"), 8u) << trace.text();
        callback.onSent = nullptr;
    }
}

// A component answering on its own thread while another writes. Each notification reads and
// writes again: onDataSent reads (under the writer's write guard, wanting the reader's lock),
// onDataReceived writes (after a read, wanting the write guard), on both threads at once. The
// device echoes each two-byte write and every read asks for one byte, so no answer completes a
// pending read: every byte is read by the read that returns it, and the bytes written, taken and
// read can be counted exactly per thread.
TEST_F(UartOutputPoint, ThreadsThatReadAndWriteFromNotificationsDoNotDeadlock)
{
    device.echo = true;
    constexpr int kRounds = 2000;
    // Per thread: inside a notification (nested ones only count), the writes and the bytes read.
    static thread_local bool t_inside = false;
    // Static, so the lambdas use them without a capture, and thread-local, so each thread counts
    // and collects without a lock.
    static thread_local int t_writes = 0;
    static thread_local std::string* t_read = nullptr;
    const auto readOne = [&] {
        char byte = 0;
        // With nothing buffered the read stays pending on this local byte after the lambda has
        // returned. The two-byte echo drops such a read without writing to it, so the commands in
        // this test must not become one byte long.
        if (reader->read(&byte, 1) == 1) {
            *t_read += byte;
        }
    };
    const auto writeMark = [&] {
        const std::string command(2, CTestDevice::t_mark);
        ASSERT_EQ(write(command), 2u);
        ++t_writes;
    };
    callback.onSent = [&] {
        // Only the outermost notification on a thread acts. Otherwise the read would notify, that
        // would write, the write would notify, and so on.
        if (!t_inside) {
            t_inside = true;
            readOne();
            t_inside = false;
        }
    };
    callback.onReceived = [&] {
        if (!t_inside) {
            t_inside = true;
            writeMark();
            // Two reads for the write's two bytes keep the reader from filling up.
            readOne();
            readOne();
            t_inside = false;
        }
    };
    std::string read[2];
    int writes[2] = {};
    auto run = [&](int index) {
        CTestDevice::t_mark = static_cast<char>('1' + index);
        t_read = &read[index];
        for (int i = 0; i < kRounds; ++i) {
            writeMark();
            readOne();
        }
        writes[index] = t_writes;
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();

    // The read of the rest notifies on this thread too, where t_read is null and no mark is set;
    // the flag keeps that notification from writing.
    t_inside = true;
    std::string rest(device.getBuffered(), '\0');
    EXPECT_EQ(reader->read(rest.data(), static_cast<std::uint32_t>(rest.size())), rest.size());
    // A thread may read bytes the other one wrote, so each mark is counted over everything read,
    // not in one thread's string.
    const std::string all = read[0] + read[1] + rest;
    const std::string taken = device.taken;
    for (int index = 0; index < 2; ++index) {
        const char mark = static_cast<char>('1' + index);
        SCOPED_TRACE(std::string("thread ") + mark);
        EXPECT_GE(writes[index], kRounds);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), mark), 2 * writes[index]);
        EXPECT_EQ(std::count(all.begin(), all.end(), mark), 2 * writes[index]) << "every echoed byte is read once";
    }
    EXPECT_EQ(all.size(), taken.size());
    EXPECT_EQ(device.getDroppedBytes(), 0u);
    EXPECT_EQ(device.foreignTakes, 0) << "each write is taken whole";
    EXPECT_EQ(callback.sent, writes[0] + writes[1]);
    // Each byte in the two strings came from a one-byte read, so their sizes count notifications;
    // the read of the rest adds one, whatever its length.
    EXPECT_EQ(callback.received, static_cast<int>(read[0].size() + read[1].size()) + 1)
        << "one notification per completed read, the last one included";
    EXPECT_GT(writes[0] + writes[1], 2 * kRounds) << "the notifications wrote too";
}

// A device takes each write as one command, whatever other threads write meanwhile.
TEST_F(UartOutputPoint, WritesOfSeveralThreadsAreTakenWhole)
{
    constexpr int kRounds = 2000;
    auto run = [&](char mark) {
        CTestDevice::t_mark = mark;
        // Two threads with 2000 commands of 7 bytes make 28000. A cut command would shorten that
        // total, and one mixed with the other thread's bytes would count in foreignTakes.
        const std::string command(7, mark);
        for (int i = 0; i < kRounds; ++i) {
            write(command);
        }
    };
    std::thread first(run, 'a');
    std::thread second(run, 'b');
    first.join();
    second.join();
    EXPECT_EQ(device.taken.size(), 2u * 7 * kRounds);
    EXPECT_EQ(device.foreignTakes, 0);
}

} // namespace
