// A lost display connection on the video thread (SDL's offscreen driver, the loss reported as the
// display library's handler reports it): the program's end is asked for once, the console says
// which display was lost, and the video thread no longer touches the display: no service, call,
// new window, window destruction or SDL quit. The loss holds for the rest of the process, so the
// suite runs one process per test.
#include "platform/EndRequest.h"
#include "platform/VideoThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

namespace {

using platform::VideoThread;

// A window of its own that counts what the video thread asks of it.
class CountingClient : public platform::VideoClient {
public:
    bool begin(std::string& failure) override
    {
        ++begins;
        m_window = SDL_CreateWindow("display loss", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) {
            failure = SDL_GetError();
            return false;
        }
        m_windowId = SDL_GetWindowID(m_window);
        m_renderer = VideoThread::createRenderer(m_window);
        return m_renderer != nullptr;
    }
    void onEvent(const SDL_Event&) override {}
    bool ownsWindow(std::uint32_t windowId) const override { return windowId == m_windowId; }
    int service() override
    {
        ++services;
        return -1;
    }
    void end() override
    {
        SDL_Window* const window = m_window;
        VideoThread::destroyWindow(m_window, m_renderer);
        // Still known to SDL: it was not destroyed.
        windowLeftAlone = window != nullptr && m_window == nullptr && SDL_GetWindowID(window) == m_windowId;
        ++ends;
    }

    std::atomic<int> begins{0};
    std::atomic<int> services{0};
    std::atomic<int> ends{0};
    std::atomic<bool> windowLeftAlone{false};

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::uint32_t m_windowId = 0;
};

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(VideoDisplayLoss, TheEndIsAskedForOnceAndTheDeadDisplayIsLeftAlone)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::atomic<int> requests{0};
    const platform::EndRequestHandler before = platform::installEndRequestHandler([&requests] { ++requests; });
    CountingClient client;
    std::string failure;
    ASSERT_TRUE(VideoThread::attach(client, failure)) << failure;
    VideoThread::wake();
    ASSERT_TRUE(kvdtest::waitUntil([&client] { return client.services.load() > 0; }));
    EXPECT_FALSE(VideoThread::displayLost());

    ::testing::internal::CaptureStderr();
    // As the display library's handlers report it: on a thread of their own, and again for a
    // second connection that breaks with the first.
    std::thread reporter([] {
        VideoThread::reportDisplayLost(":77");
        VideoThread::reportDisplayLost(":78");
    });
    reporter.join();
    VideoThread::wake();
    const bool asked = kvdtest::waitUntil([&requests] { return requests.load() > 0; });
    // A call is served after the services of its turn: none may run once the loss is taken.
    const int services = client.services.load();
    bool ran = false;
    EXPECT_FALSE(VideoThread::call(client, [&ran] { ran = true; }));
    VideoThread::wake();
    EXPECT_FALSE(VideoThread::call(client, [&ran] { ran = true; }));
    const std::string console = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(asked);
    EXPECT_FALSE(ran);
    EXPECT_EQ(client.services.load(), services);
    EXPECT_EQ(requests.load(), 1);
    EXPECT_TRUE(VideoThread::displayLost());
    EXPECT_EQ(occurrences(console, "kvd-emulator: the connection to the display :77 was lost; the program ends\n"), 1u)
        << console;
    EXPECT_EQ(console.find(":78"), std::string::npos) << console;

    // No window opens on it, while the thread runs or after it ended.
    CountingClient refused;
    std::string why;
    EXPECT_FALSE(VideoThread::attach(refused, why));
    EXPECT_EQ(why, "the connection to the display was lost");

    VideoThread::detach(client);
    EXPECT_EQ(client.ends.load(), 1);
    EXPECT_TRUE(client.windowLeftAlone.load()) << "destroying the window would wait for the dead display";
    EXPECT_EQ(VideoThread::threadId(), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "quitting SDL would close its windows on the dead display";
    why.clear();
    EXPECT_FALSE(VideoThread::attach(refused, why));
    EXPECT_EQ(why, "the connection to the display was lost");
    EXPECT_EQ(refused.begins.load(), 0);
    EXPECT_EQ(requests.load(), 1);

    platform::installEndRequestHandler(before);
    ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
