/*
 * Runs listeners and connections over the host's loopback with real sockets, putting calls that
 * may block on tasks of their own. A test takes a listener on a free port, pairs a client with the
 * connection accepted for it, then sends, receives or shuts down and looks at the results. A 50 ms
 * wait that must time out shows that a call blocks; a wait bounded by kWaitBound shows that it
 * came back. The tasks copy the shared pointers, so an object outlives the call made on it.
 */
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::TcpConnection;
using platform::TcpListener;

// Port 0 leaves the choice to the host, so tests never compete for a fixed number. The EXPECT here
// does not stop the caller, which has to check the pointer itself before using it.
std::shared_ptr<TcpListener> listenAnywhere()
{
    std::string error;
    std::shared_ptr<TcpListener> listener = TcpListener::listenLoopback(0, error);
    EXPECT_NE(listener, nullptr) << error;
    return listener;
}

// Accepts on a thread of its own, so that the test thread may connect meanwhile.
std::future<std::shared_ptr<TcpConnection>> acceptLater(std::shared_ptr<TcpListener> listener)
{
    // The async policy matters: a deferred task would never report ready to wait_for, and would
    // run accept on the thread that calls get.
    return std::async(std::launch::async, [listener] {
        std::string error;
        return listener->accept(error);
    });
}

// A client and the server's end of its connection.
struct ConnectedPair {
    std::shared_ptr<TcpConnection> client;
    std::shared_ptr<TcpConnection> server;
};

// The accept is under way before the client connects, and its result is collected afterwards.
// Failures are only recorded here, so a caller checks the ends it goes on to use.
ConnectedPair connect(const std::shared_ptr<TcpListener>& listener)
{
    auto accepted = acceptLater(listener);
    ConnectedPair pair;
    pair.client = TcpConnection::connectLoopback(listener->getPort());
    EXPECT_NE(pair.client, nullptr);
    EXPECT_EQ(accepted.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    pair.server = accepted.get();
    EXPECT_NE(pair.server, nullptr);
    return pair;
}

// A stream keeps no message borders, so 100000 bytes may arrive in many pieces; each call asks
// only for what is still lacking. The end of the stream or an error stops the loop, and the
// shorter string then fails the caller's comparison.
std::string receiveExactly(TcpConnection& connection, std::size_t length)
{
    std::string bytes(length, '\0');
    std::size_t received = 0;
    while (received < length) {
        std::int32_t count = connection.receive(bytes.data() + received, static_cast<std::uint32_t>(length - received));
        if (count <= 0) {
            break;
        }
        received += static_cast<std::size_t>(count);
    }
    bytes.resize(received);
    return bytes;
}

} // namespace

TEST(TcpListener, ServesAClientOnAPortTheHostChoseBothWays)
{
    std::shared_ptr<TcpListener> listener = listenAnywhere();
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->getPort(), 0);
    ConnectedPair pair = connect(listener);
    ASSERT_NE(pair.server, nullptr);
    ASSERT_TRUE(pair.client->setReceiveTimeout(10000));

    const std::string request = "hello machine";
    EXPECT_EQ(pair.client->send(request.data(), static_cast<std::uint32_t>(request.size())),
              static_cast<std::int32_t>(request.size()));
    EXPECT_EQ(receiveExactly(*pair.server, request.size()), request);
    // Sender and receiver share this thread: the whole answer must be taken by the host's buffers
    // before the first byte of it is read.
    const std::string answer(100000, 'x');
    EXPECT_EQ(pair.server->send(answer.data(), static_cast<std::uint32_t>(answer.size())),
              static_cast<std::int32_t>(answer.size()));
    EXPECT_EQ(receiveExactly(*pair.client, answer.size()), answer);

    pair.client.reset();
    char byte = 0;
    EXPECT_EQ(pair.server->receive(&byte, 1), 0) << "the peer closed";
}

TEST(TcpListener, ShutdownWakesAThreadBlockedInAcceptWithoutAnError)
{
    std::shared_ptr<TcpListener> listener = listenAnywhere();
    ASSERT_NE(listener, nullptr);
    std::promise<std::string> reason;
    // The task's own result carries the connection, so the error text leaves through the promise.
    // The promise is declared first and therefore outlives the task that refers to it.
    auto accepting = std::async(std::launch::async, [listener, &reason] {
        std::string error = "not yet";
        auto connection = listener->accept(error);
        reason.set_value(error);
        return connection;
    });
    EXPECT_EQ(accepting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "accept blocks";
    listener->shutdown();
    ASSERT_EQ(accepting.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    EXPECT_EQ(accepting.get(), nullptr);
    EXPECT_EQ(reason.get_future().get(), "");
    EXPECT_EQ(TcpConnection::connectLoopback(listener->getPort()), nullptr) << "nobody listens any more";
}

TEST(TcpListener, ShutdownWakesBlockedReceiveAndSendWithoutSigpipe)
{
    std::shared_ptr<TcpListener> listener = listenAnywhere();
    ASSERT_NE(listener, nullptr);
    ConnectedPair pair = connect(listener);
    ASSERT_NE(pair.server, nullptr);
    std::shared_ptr<TcpConnection> server = pair.server;

    auto receiving = std::async(std::launch::async, [server] {
        char byte = 0;
        return server->receive(&byte, 1);
    });
    // The client takes nothing: far more than the host's socket buffers hold blocks the send.
    auto sending = std::async(std::launch::async, [server] {
        // 32u << 20 is 33554432 bytes, in one call.
        std::vector<char> bulk(32u << 20, 'b');
        return server->send(bulk.data(), static_cast<std::uint32_t>(bulk.size()));
    });
    EXPECT_EQ(receiving.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(sending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

    server->shutdown();
    ASSERT_EQ(receiving.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    ASSERT_EQ(sending.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    EXPECT_EQ(receiving.get(), 0);
    // The interrupted send reports -1 even though the host has already taken a part of the bytes.
    // A SIGPIPE would by default have ended the whole test process.
    EXPECT_EQ(sending.get(), -1);
}

TEST(TcpListener, SendToAPeerThatHasGoneFailsWithoutSigpipe)
{
    std::shared_ptr<TcpListener> listener = listenAnywhere();
    ASSERT_NE(listener, nullptr);
    ConnectedPair pair = connect(listener);
    ASSERT_NE(pair.server, nullptr);
    pair.client.reset();
    std::vector<char> bulk(1u << 20, 'c');
    std::int32_t result = 0;
    // The first send may still be taken by the host; a later one meets the reset.
    for (int attempt = 0; attempt < 100 && result >= 0; ++attempt) {
        result = pair.server->send(bulk.data(), static_cast<std::uint32_t>(bulk.size()));
    }
    EXPECT_EQ(result, -1);
}

TEST(TcpListener, APortCanBeBoundAgainAtOnceButNotTwiceAtATime)
{
    std::shared_ptr<TcpListener> first = listenAnywhere();
    ASSERT_NE(first, nullptr);
    const std::uint16_t port = first->getPort();

    std::string error;
    // The first listener still holds the port, so the second bind must fail, and the text must
    // name the step that failed.
    EXPECT_EQ(TcpListener::listenLoopback(port, error), nullptr);
    EXPECT_NE(error.find("bind"), std::string::npos) << error;

    // A connection that the server side closes first leaves its address waiting on the host.
    {
        ConnectedPair pair = connect(first);
        ASSERT_NE(pair.server, nullptr);
        // The order makes the server's end the one that closes first, so the waiting address is on
        // the listener's port. The client's receive then sees that end before its own side is
        // dropped.
        pair.server->shutdown();
        pair.server.reset();
        char byte = 0;
        pair.client->receive(&byte, 1);
    }
    // Shut down but still held (a worker not yet back from accept): the port is free again.
    first->shutdown();
    std::shared_ptr<TcpListener> second = TcpListener::listenLoopback(port, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(second->getPort(), port);
    // Letting go of the old listener must not disturb the new one that now owns the same port
    // number.
    first.reset();
    ConnectedPair pair = connect(second);
    EXPECT_NE(pair.server, nullptr);
}
