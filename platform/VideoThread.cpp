#include "platform/VideoThread.h"

#include "platform/EndRequest.h"
#include "platform/PlatformThread.h"
#include "platform/X11Connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

#include <SDL.h>

namespace platform {

namespace {

// With a driver that cannot wait but has input, SDL's events are looked at this often.
constexpr int kPumpMs = 16;
// The longest sleep while no client asks for a time: a lost wake-up costs at most this.
constexpr int kIdleWaitMs = 1000;

constexpr const char* kDisplayLostFailure = "the connection to the display was lost";

// The lost display: none, its name being written by the first report, reported. Process-wide: the
// dead display's windows and SDL stay as they are, so no window opens again.
enum : int { kDisplayKept, kDisplayLosing, kDisplayLost };
std::atomic<int> g_displayState{kDisplayKept};
char g_lostDisplayName[64] = {}; // written by the first report, read once the state is lost

bool displayIsLost()
{
    return g_displayState.load(std::memory_order_acquire) == kDisplayLost;
}

bool sameDriverName(const char* a, const char* b, std::size_t length)
{
    return std::strlen(a) == length && SDL_strncasecmp(a, b, length) == 0;
}

// What a caller asks of the video thread; it lives on the caller's stack until done.
struct VideoRequest {
    enum class Kind { attach, detach, call };
    Kind kind;
    VideoClient* client;
    const std::function<void()>* function = nullptr;
    std::string* failure = nullptr;
    bool done = false;
    bool result = false;
};

class Video {
public:
    static Video& instance()
    {
        // Never destroyed: a client may still close its window from a static's destructor.
        static Video* const video = new Video;
        return *video;
    }

    bool attach(VideoClient& client, std::string& failure)
    {
        const std::lock_guard<std::mutex> life(m_lifeMutex);
        if (m_attached == 0 && !start(failure)) {
            return false;
        }
        VideoRequest request{VideoRequest::Kind::attach, &client};
        request.failure = &failure;
        const bool attached = submit(request);
        if (attached) {
            ++m_attached;
        } else if (m_attached == 0) {
            stop();
        }
        return attached;
    }

    void detach(VideoClient& client)
    {
        const std::lock_guard<std::mutex> life(m_lifeMutex);
        if (m_attached == 0) {
            return;
        }
        VideoRequest request{VideoRequest::Kind::detach, &client};
        if (submit(request) && --m_attached == 0) {
            stop();
        }
    }

    bool call(VideoClient& client, const std::function<void()>& function)
    {
        const std::lock_guard<std::mutex> life(m_lifeMutex);
        if (m_attached == 0) {
            return false;
        }
        VideoRequest request{VideoRequest::Kind::call, &client};
        request.function = &function;
        return submit(request);
    }

    void wake()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        wakeLocked();
    }

    std::uint32_t threadId()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_state == State::running ? m_threadId : 0;
    }

private:
    enum class State { stopped, starting, running, failed };

    // With m_mutex held.
    void wakeLocked()
    {
        if (m_state != State::running) {
            return;
        }
        m_woken = true;
        m_wakeUp.notify_one();
        // Under the lock: SDL runs while the state says so (see run's end). Once the display is
        // lost the video thread no longer waits in SDL (a wake-up there would write to it).
        if (m_wait == EventWait::inDriver && !displayIsLost()) {
            SDL_Event event{};
            event.type = m_wakeEvent;
            SDL_PushEvent(&event);
        }
    }

    // With m_lifeMutex held and no client attached.
    bool start(std::string& failure)
    {
        if (displayIsLost()) {
            failure = kDisplayLostFailure;
            return false;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_state = State::starting;
            m_quit = false;
            m_woken = false;
        }
        m_thread = std::thread([this] { run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_state != State::starting; });
        if (m_state == State::running) {
            return true;
        }
        failure = m_startFailure;
        lock.unlock();
        m_thread.join();
        return false;
    }

    // With m_lifeMutex held, after the last client's detach.
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
            wakeLocked();
        }
        m_thread.join();
    }

    // Hands the request to the video thread and waits until it is done; false when the thread
    // does not run.
    bool submit(VideoRequest& request)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_state != State::running) {
            return false;
        }
        m_requests.push_back(&request);
        wakeLocked();
        m_changed.wait(lock, [&request] { return request.done; });
        return request.result;
    }

    // On the video thread: SDL up and a display to show windows on.
    bool startSdl(std::string& failure)
    {
        // The program handles SIGINT and SIGTERM itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that brings a window to the front counts as a click in it, as on the
        // machine's host.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            failure = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL settles for a driver that draws into memory only: a window there
        // would cost processor time and show nobody anything.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!mayOpenOn(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
            failure = std::string("no display (SDL fell back to its video driver \"") +
                      (driver != nullptr ? driver : "none") +
                      "\", which shows nothing; set DISPLAY or WAYLAND_DISPLAY)";
            return false;
        }
        if (std::strcmp(driver, "offscreen") == 0) {
            // No OpenGL frame buffer behind the software renderer (it would load Mesa for nothing).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        m_wait = eventWaitFor(driver);
        m_wakeEvent = SDL_RegisterEvents(1);
        if (m_wakeEvent == static_cast<Uint32>(-1)) {
            m_wakeEvent = SDL_USEREVENT;
        }
        return true;
    }

    void run()
    {
        // So that the windows' share shows apart in top and /proc.
        ::pthread_setname_np(::pthread_self(), "video");
        std::string failure;
        const bool started = startSdl(failure);
        if (!started) {
            // Quit even after a failed start: it frees what SDL keeps for this thread.
            SDL_Quit();
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_threadId = currentThreadId();
            m_startFailure = failure;
            m_state = started ? State::running : State::failed;
            m_changed.notify_all();
        }
        if (!started) {
            return;
        }
        loop();
        {
            // From here on nobody pushes a wake event into SDL's queue.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_state = State::stopped;
        }
        if (m_lossTaken) {
            // SDL's quit would close the windows on the dead display and wait for it for ever;
            // only what SDL keeps for this thread is given back.
            SDL_TLSCleanup();
            return;
        }
        forgetX11Connection();
        SDL_Quit();
    }

    // On the video thread, once a report of the lost display has come: no more waiting in SDL,
    // the message, and the program's end.
    void takeLoss()
    {
        if (m_lossTaken || !displayIsLost()) {
            return;
        }
        m_lossTaken = true;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_wait = EventWait::wakeOnly;
        }
        // Plain words first, before the traces of the end it asks for.
        std::fprintf(stderr, "kvd-emulator: the connection to the display %s was lost; the program ends\n",
                     g_lostDisplayName);
        std::fflush(stderr);
        // Without a handler (a window of a test) the owners close their windows themselves.
        requestProgramEnd();
    }

    void loop()
    {
        std::vector<VideoClient*> clients;
        std::vector<VideoRequest*> taken;
        int timeout = -1;
        while (true) {
            takeLoss();
            int wait = timeout < 0 ? kIdleWaitMs : timeout;
            SDL_Event event;
            bool have = false;
            if (m_wait == EventWait::inDriver) {
                bool woken = false;
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    woken = m_woken;
                    m_woken = false;
                }
                // A wake-up after the look above pushes its event, which ends SDL's wait.
                if (!woken && wait > 0) {
                    have = SDL_WaitEventTimeout(&event, wait) != 0;
                }
            } else {
                if (m_wait == EventWait::pumping) {
                    wait = std::min(wait, kPumpMs);
                }
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wakeUp.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_woken; });
                m_woken = false;
            }
            // The display may have been found lost within SDL's wait.
            takeLoss();
            while (!m_lossTaken && (have || SDL_PollEvent(&event) != 0)) {
                have = false;
                if (event.type != m_wakeEvent) {
                    dispatch(clients, event);
                }
            }

            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                taken.swap(m_requests);
            }
            for (VideoRequest* request : taken) {
                const auto found = std::find(clients.begin(), clients.end(), request->client);
                if (request->kind == VideoRequest::Kind::attach && m_lossTaken) {
                    *request->failure = kDisplayLostFailure;
                } else if (request->kind == VideoRequest::Kind::attach) {
                    request->result = found == clients.end() && request->client->begin(*request->failure);
                    if (request->result) {
                        clients.push_back(request->client);
                    }
                } else if (request->kind == VideoRequest::Kind::detach && found != clients.end()) {
                    clients.erase(found);
                    request->client->end();
                    request->result = true;
                }
            }
            timeout = -1;
            for (VideoClient* client : clients) {
                if (m_lossTaken) {
                    break;
                }
                const int due = client->service();
                if (due >= 0 && (timeout < 0 || due < timeout)) {
                    timeout = due;
                }
            }
            for (VideoRequest* request : taken) {
                if (request->kind == VideoRequest::Kind::call && !m_lossTaken &&
                    std::find(clients.begin(), clients.end(), request->client) != clients.end()) {
                    (*request->function)();
                    request->result = true;
                }
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (VideoRequest* request : taken) {
                request->done = true;
            }
            if (!taken.empty()) {
                m_changed.notify_all();
            }
            taken.clear();
            if (m_quit) {
                // The last client has ended; nothing else is attached.
                return;
            }
        }
    }

    static void dispatch(const std::vector<VideoClient*>& clients, const SDL_Event& event)
    {
        const std::uint32_t window = windowIdOf(event);
        for (VideoClient* client : clients) {
            if (window == 0 || client->ownsWindow(window)) {
                client->onEvent(event);
            }
        }
    }

    // Serialises attach, detach and call, and so the thread's start and stop.
    std::mutex m_lifeMutex;
    int m_attached = 0; // under m_lifeMutex
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;  // the video thread waits for a wake-up
    std::condition_variable m_changed; // callers wait for the start and for their requests
    State m_state = State::stopped;
    std::string m_startFailure;
    std::uint32_t m_threadId = 0;
    bool m_woken = false;
    bool m_quit = false;
    std::vector<VideoRequest*> m_requests;
    // Set on the video thread before the state turns running (and under m_mutex when the display
    // is lost), read under m_mutex by the others.
    EventWait m_wait = EventWait::wakeOnly;
    // Video thread only: the lost display was taken note of.
    bool m_lossTaken = false;
    Uint32 m_wakeEvent = SDL_USEREVENT;
};

} // namespace

bool mayOpenOn(const char* chosenDriver, const char* requestedDrivers)
{
    if (chosenDriver == nullptr) {
        return false;
    }
    const std::size_t chosenLength = std::strlen(chosenDriver);
    bool showsNothing = false;
    for (const char* drawsIntoMemory : {"offscreen", "dummy", "evdev"}) {
        showsNothing = showsNothing || sameDriverName(drawsIntoMemory, chosenDriver, chosenLength);
    }
    if (!showsNothing) {
        return true;
    }
    // SDL tries the names of the list in turn.
    for (const char* name = requestedDrivers; name != nullptr && *name != '\0';) {
        const char* comma = std::strchr(name, ',');
        const std::size_t length = comma != nullptr ? static_cast<std::size_t>(comma - name) : std::strlen(name);
        if (sameDriverName(chosenDriver, name, length)) {
            return true;
        }
        name = comma != nullptr ? comma + 1 : nullptr;
    }
    return false;
}

EventWait eventWaitFor(const char* driver)
{
    const auto is = [driver](const char* name) { return driver != nullptr && std::strcmp(driver, name) == 0; };
    if (is("x11") || is("wayland")) {
        return EventWait::inDriver;
    }
    return is("offscreen") || is("dummy") ? EventWait::wakeOnly : EventWait::pumping;
}

std::uint32_t windowIdOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTEDITING:
        return event.edit.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return event.tfinger.windowID;
    default:
        return 0;
    }
}

bool VideoThread::attach(VideoClient& client, std::string& failure)
{
    return Video::instance().attach(client, failure);
}

void VideoThread::detach(VideoClient& client)
{
    Video::instance().detach(client);
}

bool VideoThread::call(VideoClient& client, const std::function<void()>& function)
{
    return Video::instance().call(client, function);
}

void VideoThread::wake()
{
    Video::instance().wake();
}

std::uint32_t VideoThread::threadId()
{
    return Video::instance().threadId();
}

void VideoThread::reportDisplayLost(const char* displayName)
{
    int expected = kDisplayKept;
    if (!g_displayState.compare_exchange_strong(expected, kDisplayLosing)) {
        return;
    }
    const char* name = displayName != nullptr && *displayName != '\0' ? displayName : "?";
    std::snprintf(g_lostDisplayName, sizeof g_lostDisplayName, "%s", name);
    g_displayState.store(kDisplayLost, std::memory_order_release);
}

bool VideoThread::displayLost()
{
    return displayIsLost();
}

SDL_Renderer* VideoThread::createRenderer(SDL_Window* window)
{
    SDL_Renderer* renderer = nullptr;
    // The offscreen driver has no screen to accelerate for: its frames are read back.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Xlib would end the process on the video thread, under the feet of the machine's threads.
    watchX11Connection(window, &VideoThread::reportDisplayLost);
    return renderer;
}

void VideoThread::destroyWindow(SDL_Window*& window, SDL_Renderer*& renderer)
{
    if (displayIsLost()) {
        // SDL would wait for the dead display to confirm the window's end.
        window = nullptr;
        renderer = nullptr;
        return;
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

} // namespace platform
