// SDL2 is loaded when a window first needs it, not when the program starts: the library and the
// display and sound libraries it depends on take the loader about as long as the rest of the
// start-up, and a program without a window never draws. The emulator, which opens its machine
// window at every start, has it loaded beside its start-up instead (SdlPreload.h). This file defines every SDL function
// that the video thread, its windows and ImGui's SDL backends call (and SDL_TLSCleanup, with which
// a test's own thread that pushes events gives back SDL's storage for it); each looks its library
// function up on the first call. Where the library cannot be loaded, SDL_Init fails and
// SDL_GetError says why, so no window opens and its owner is told; the other functions then
// answer with nothing (zero, null) and are not reached.
#include "platform/SdlPreload.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>
#include <strings.h>

#include <cstdarg>
#include <string>
#include <type_traits>

namespace {

// The versioned name that the runtime library itself carries; the text of a load failure begins
// with it too.
constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// The reason the library could not be loaded; empty while it could. Written once, before any
// reader can see a failed load (the static's initialisation in sdlLibrary()).
std::string& sdlLoadError()
{
    // A local static, so the string exists by the time the first load attempt writes to it, even
    // if that happens during the program's static initialisation.
    static std::string text;
    return text;
}

// The library's handle, loaded once by the first caller; null when it cannot be loaded.
void* sdlLibrary()
{
    // The language runs this initialiser once and makes other threads wait for it, so a preloading
    // thread and the video thread may both arrive here. A failure is remembered like a success:
    // the null handle stays and no second attempt is made. The library is not closed again, which
    // keeps the function pointers taken from it valid.
    static void* const handle = [] {
        // RTLD_NOW binds the library's symbols at once, so an unresolvable one shows up here as a
        // failed load and not in the middle of a later call. RTLD_LOCAL keeps its names from
        // serving libraries loaded afterwards.
        void* loaded = ::dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr) {
            // Read straight after the failure, because a later dl call may replace the message;
            // dlerror may also return null, hence the question mark.
            const char* reason = ::dlerror();
            sdlLoadError() = std::string(kSdlLibraryName) + " cannot be loaded: " + (reason != nullptr ? reason : "?");
        }
        return loaded;
    }();
    return handle;
}

// Declared without a body: only the function-pointer form below can be used, and any other type
// fails to compile.
template <class Function>
struct SdlUnavailable;

// What a function answers when the library or the function is missing.
template <class Result, class... Arguments>
struct SdlUnavailable<Result (*)(Arguments...)> {
    // Has the same signature as the real function, so it can be called through the same pointer.
    // The arguments are ignored, which means that output parameters such as a width or a position
    // are left unwritten.
    static Result call(Arguments...)
    {
        // Result{} is zero for numbers, null for pointers and SDL_FALSE for SDL_bool; a void
        // function just returns.
        if constexpr (!std::is_void_v<Result>) {
            return Result{};
        }
    }
};

// The library's function of the name. Looked up in the library itself, never in the program,
// which defines the same names here.
template <class Function>
Function sdlFunction(const char* name)
{
    // The result is never null, so callers need no test. Searching by this handle matters: a
    // lookup that found the program's own definition would make each function here call itself
    // without end. A library that loads but lacks one function gets the fallback for that function
    // only.
    void* handle = sdlLibrary();
    void* found = handle != nullptr ? ::dlsym(handle, name) : nullptr;
    return found != nullptr ? reinterpret_cast<Function>(found) : &SdlUnavailable<Function>::call;
}

} // namespace

namespace platform {

// Only loads the library: SDL_Init is not called, and each function still looks up its own symbol
// on its first call. Later calls just report the remembered outcome.
bool loadSdlLibrary()
{
    return sdlLibrary() != nullptr;
}

} // namespace platform

// ImGui's backends log through SDL_Log, which the library implements over SDL_LogMessageV.
void SDL_Log(const char* format, ...)
{
    // Arguments after "..." cannot be passed on to another variadic function, so they travel as a
    // va_list to the V form. decltype only names that function's type and does not make the
    // program link against it.
    static const auto function = sdlFunction<decltype(&::SDL_LogMessageV)>("SDL_LogMessageV");
    std::va_list arguments;
    va_start(arguments, format);
    function(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, format, arguments);
    va_end(arguments);
}

int SDL_CaptureMouse(SDL_bool enabled)
{
    // The pattern of the functions below: the static is filled on the first call, safely across
    // threads, and later calls go straight through the pointer. The type comes from the SDL
    // header, but the compiler does not check the name in quotes; a misspelled one would quietly
    // select the fallback. The first call of any such function also loads the library if nothing
    // has done so yet.
    static const auto function = sdlFunction<decltype(&::SDL_CaptureMouse)>("SDL_CaptureMouse");
    return function(enabled);
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format)
{
    static const auto function =
        sdlFunction<decltype(&::SDL_CreateRGBSurfaceWithFormat)>("SDL_CreateRGBSurfaceWithFormat");
    return function(flags, width, height, depth, format);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags)
{
    // An index of -1 lets SDL choose the first driver that supports the flags.
    static const auto function = sdlFunction<decltype(&::SDL_CreateRenderer)>("SDL_CreateRenderer");
    return function(window, index, flags);
}

SDL_Cursor* SDL_CreateSystemCursor(SDL_SystemCursor id)
{
    static const auto function = sdlFunction<decltype(&::SDL_CreateSystemCursor)>("SDL_CreateSystemCursor");
    return function(id);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    static const auto function = sdlFunction<decltype(&::SDL_CreateTexture)>("SDL_CreateTexture");
    return function(renderer, format, access, w, h);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    static const auto function = sdlFunction<decltype(&::SDL_CreateWindow)>("SDL_CreateWindow");
    return function(title, x, y, w, h, flags);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer)
{
    // SDL frees the renderer's textures along with it, so a texture that is destroyed separately
    // has to go first.
    static const auto function = sdlFunction<decltype(&::SDL_DestroyRenderer)>("SDL_DestroyRenderer");
    function(renderer);
}

void SDL_DestroyTexture(SDL_Texture* texture)
{
    static const auto function = sdlFunction<decltype(&::SDL_DestroyTexture)>("SDL_DestroyTexture");
    function(texture);
}

void SDL_DestroyWindow(SDL_Window* window)
{
    static const auto function = sdlFunction<decltype(&::SDL_DestroyWindow)>("SDL_DestroyWindow");
    function(window);
}

void SDL_FreeCursor(SDL_Cursor* cursor)
{
    static const auto function = sdlFunction<decltype(&::SDL_FreeCursor)>("SDL_FreeCursor");
    function(cursor);
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    static const auto function = sdlFunction<decltype(&::SDL_FreeSurface)>("SDL_FreeSurface");
    function(surface);
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h)
{
    // Measured in pixels, which can exceed the size from SDL_GetWindowSize on a high-density
    // display.
    static const auto function = sdlFunction<decltype(&::SDL_GL_GetDrawableSize)>("SDL_GL_GetDrawableSize");
    function(window, w, h);
}

Sint16 SDL_GameControllerGetAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis)
{
    static const auto function = sdlFunction<decltype(&::SDL_GameControllerGetAxis)>("SDL_GameControllerGetAxis");
    return function(gamecontroller, axis);
}

Uint8 SDL_GameControllerGetButton(SDL_GameController* gamecontroller, SDL_GameControllerButton button)
{
    static const auto function = sdlFunction<decltype(&::SDL_GameControllerGetButton)>("SDL_GameControllerGetButton");
    return function(gamecontroller, button);
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index)
{
    // Takes the device's index in SDL's current list, not the instance id that controller events
    // carry.
    static const auto function = sdlFunction<decltype(&::SDL_GameControllerOpen)>("SDL_GameControllerOpen");
    return function(joystick_index);
}

char* SDL_GetClipboardText()
{
    // The caller owns the returned text and gives it back through SDL_free below, which reaches
    // the same library's allocator.
    static const auto function = sdlFunction<decltype(&::SDL_GetClipboardText)>("SDL_GetClipboardText");
    return function();
}

const char* SDL_GetCurrentVideoDriver()
{
    static const auto function = sdlFunction<decltype(&::SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
    return function();
}

const char* SDL_GetError()
{
    static const auto function = sdlFunction<decltype(&::SDL_GetError)>("SDL_GetError");
    // Without the library the reason comes from the failed load. That text is not changed
    // afterwards, so the returned pointer stays usable like SDL's own.
    return sdlLibrary() != nullptr ? function() : sdlLoadError().c_str();
}

Uint32 SDL_GetGlobalMouseState(int* x, int* y)
{
    // Desktop coordinates, whereas SDL_GetMouseState reports them relative to the focused window.
    static const auto function = sdlFunction<decltype(&::SDL_GetGlobalMouseState)>("SDL_GetGlobalMouseState");
    return function(x, y);
}

const char* SDL_GetHint(const char* name)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetHint)>("SDL_GetHint");
    return function(name);
}

SDL_Window* SDL_GetKeyboardFocus()
{
    // Null is also SDL's normal answer when none of the program's windows has the focus.
    static const auto function = sdlFunction<decltype(&::SDL_GetKeyboardFocus)>("SDL_GetKeyboardFocus");
    return function();
}

SDL_Keymod SDL_GetModState()
{
    static const auto function = sdlFunction<decltype(&::SDL_GetModState)>("SDL_GetModState");
    return function();
}

SDL_Window* SDL_GetMouseFocus()
{
    static const auto function = sdlFunction<decltype(&::SDL_GetMouseFocus)>("SDL_GetMouseFocus");
    return function();
}

Uint32 SDL_GetMouseState(int* x, int* y)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetMouseState)>("SDL_GetMouseState");
    return function(x, y);
}

Uint64 SDL_GetPerformanceCounter()
{
    // Ticks mean something only as a difference divided by SDL_GetPerformanceFrequency: 5,000,000
    // ticks at 1,000,000,000 per second are 5 ms.
    static const auto function = sdlFunction<decltype(&::SDL_GetPerformanceCounter)>("SDL_GetPerformanceCounter");
    return function();
}

Uint64 SDL_GetPerformanceFrequency()
{
    static const auto function = sdlFunction<decltype(&::SDL_GetPerformanceFrequency)>("SDL_GetPerformanceFrequency");
    return function();
}

int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetRendererOutputSize)>("SDL_GetRendererOutputSize");
    return function(renderer, w, h);
}

Uint64 SDL_GetTicks64()
{
    // Milliseconds in 64 bits; a 32-bit count would wrap after about 49 days.
    static const auto function = sdlFunction<decltype(&::SDL_GetTicks64)>("SDL_GetTicks64");
    return function();
}

SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info)
{
    // SDL reads the version inside info first, so the caller has to fill it with SDL_VERSION
    // before the call.
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowWMInfo)>("SDL_GetWindowWMInfo");
    return function(window, info);
}

Uint32 SDL_GetWindowFlags(SDL_Window* window)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowFlags)>("SDL_GetWindowFlags");
    return function(window);
}

void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowPosition)>("SDL_GetWindowPosition");
    function(window, x, y);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowSize)>("SDL_GetWindowSize");
    function(window, w, h);
}

int SDL_Init(Uint32 flags)
{
    static const auto function = sdlFunction<decltype(&::SDL_Init)>("SDL_Init");
    // The fallback would answer 0, which SDL_Init uses for success, so a missing library is turned
    // into -1 here. This is what stops an owner from going on to open a window.
    return sdlLibrary() != nullptr ? function(flags) : -1;
}

int SDL_PollEvent(SDL_Event* event)
{
    static const auto function = sdlFunction<decltype(&::SDL_PollEvent)>("SDL_PollEvent");
    // The fallback's 0 means that no event is waiting, so a polling loop ends and the event is not
    // filled.
    return function(event);
}

int SDL_PushEvent(SDL_Event* event)
{
    static const auto function = sdlFunction<decltype(&::SDL_PushEvent)>("SDL_PushEvent");
    return function(event);
}

void SDL_TLSCleanup()
{
    // SDL frees the storage of the calling thread, so the thread that used SDL has to make this
    // call itself.
    static const auto function = sdlFunction<decltype(&::SDL_TLSCleanup)>("SDL_TLSCleanup");
    function();
}

void SDL_Quit()
{
    static const auto function = sdlFunction<decltype(&::SDL_Quit)>("SDL_Quit");
    function();
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode)
{
    // SDL_SaveBMP is a macro over this function and SDL_SaveBMP_RW, which is why the two are
    // defined under these names.
    static const auto function = sdlFunction<decltype(&::SDL_RWFromFile)>("SDL_RWFromFile");
    return function(file, mode);
}

Uint32 SDL_RegisterEvents(int numevents)
{
    static const auto function = sdlFunction<decltype(&::SDL_RegisterEvents)>("SDL_RegisterEvents");
    return function(numevents);
}

int SDL_RenderClear(SDL_Renderer* renderer)
{
    // Fills with the colour last given to SDL_SetRenderDrawColor.
    static const auto function = sdlFunction<decltype(&::SDL_RenderClear)>("SDL_RenderClear");
    return function(renderer);
}

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xy_stride,
                          const SDL_Color* color, int color_stride, const float* uv, int uv_stride, int num_vertices,
                          const void* indices, int num_indices, int size_indices)
{
    // The strides are byte distances between successive vertices, and size_indices is the size in
    // bytes of one index, so interleaved vertex data can be passed without copying.
    static const auto function = sdlFunction<decltype(&::SDL_RenderGeometryRaw)>("SDL_RenderGeometryRaw");
    return function(renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride, num_vertices, indices,
                    num_indices, size_indices);
}

void SDL_RenderGetClipRect(SDL_Renderer* renderer, SDL_Rect* rect)
{
    static const auto function = sdlFunction<decltype(&::SDL_RenderGetClipRect)>("SDL_RenderGetClipRect");
    function(renderer, rect);
}

void SDL_RenderGetScale(SDL_Renderer* renderer, float* scaleX, float* scaleY)
{
    static const auto function = sdlFunction<decltype(&::SDL_RenderGetScale)>("SDL_RenderGetScale");
    function(renderer, scaleX, scaleY);
}

void SDL_RenderGetViewport(SDL_Renderer* renderer, SDL_Rect* rect)
{
    static const auto function = sdlFunction<decltype(&::SDL_RenderGetViewport)>("SDL_RenderGetViewport");
    function(renderer, rect);
}

SDL_bool SDL_RenderIsClipEnabled(SDL_Renderer* renderer)
{
    // Tells a disabled clip from an enabled one, which the rectangle of SDL_RenderGetClipRect
    // alone does not; code that saves and restores the clip needs both.
    static const auto function = sdlFunction<decltype(&::SDL_RenderIsClipEnabled)>("SDL_RenderIsClipEnabled");
    return function(renderer);
}

void SDL_RenderPresent(SDL_Renderer* renderer)
{
    // After this the back buffer's contents are not to be relied on, so the next frame is drawn in
    // full and pixels are read back before presenting.
    static const auto function = sdlFunction<decltype(&::SDL_RenderPresent)>("SDL_RenderPresent");
    function(renderer);
}

int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch)
{
    // The pitch is the byte length of one row in the caller's buffer: 640 pixels of 4 bytes need
    // at least 2560.
    static const auto function = sdlFunction<decltype(&::SDL_RenderReadPixels)>("SDL_RenderReadPixels");
    return function(renderer, rect, format, pixels, pitch);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    // A null rectangle turns clipping off; for the viewport below, null means the whole target.
    static const auto function = sdlFunction<decltype(&::SDL_RenderSetClipRect)>("SDL_RenderSetClipRect");
    return function(renderer, rect);
}

int SDL_RenderSetViewport(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    static const auto function = sdlFunction<decltype(&::SDL_RenderSetViewport)>("SDL_RenderSetViewport");
    return function(renderer, rect);
}

int SDL_SaveBMP_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst)
{
    // A nonzero freedst makes SDL close the stream as well, so the caller must not close it again.
    static const auto function = sdlFunction<decltype(&::SDL_SaveBMP_RW)>("SDL_SaveBMP_RW");
    return function(surface, dst, freedst);
}

int SDL_SetClipboardText(const char* text)
{
    static const auto function = sdlFunction<decltype(&::SDL_SetClipboardText)>("SDL_SetClipboardText");
    return function(text);
}

void SDL_SetCursor(SDL_Cursor* cursor)
{
    static const auto function = sdlFunction<decltype(&::SDL_SetCursor)>("SDL_SetCursor");
    function(cursor);
}

SDL_bool SDL_SetHint(const char* name, const char* value)
{
    // Usable before SDL_Init, as hints read during initialisation require; the call then loads the
    // library itself.
    static const auto function = sdlFunction<decltype(&::SDL_SetHint)>("SDL_SetHint");
    return function(name, value);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    static const auto function = sdlFunction<decltype(&::SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    return function(renderer, r, g, b, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode)
{
    static const auto function = sdlFunction<decltype(&::SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
    return function(texture, blendMode);
}

int SDL_ShowCursor(int toggle)
{
    // Takes SDL_ENABLE, SDL_DISABLE or SDL_QUERY, the last of which only asks for the current
    // state.
    static const auto function = sdlFunction<decltype(&::SDL_ShowCursor)>("SDL_ShowCursor");
    return function(toggle);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    static const auto function = sdlFunction<decltype(&::SDL_UpdateTexture)>("SDL_UpdateTexture");
    return function(texture, rect, pixels, pitch);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout)
{
    // Waits up to timeout milliseconds and answers 0 when nothing came. The fallback gives the
    // same 0 at once, without waiting.
    static const auto function = sdlFunction<decltype(&::SDL_WaitEventTimeout)>("SDL_WaitEventTimeout");
    return function(event, timeout);
}

void SDL_WarpMouseInWindow(SDL_Window* window, int x, int y)
{
    static const auto function = sdlFunction<decltype(&::SDL_WarpMouseInWindow)>("SDL_WarpMouseInWindow");
    function(window, x, y);
}

int SDL_GetWindowBordersSize(SDL_Window* window, int* top, int* left, int* bottom, int* right)
{
    // The order is top, left, bottom, right, while SdlEventTranslator::setGeometry takes the left
    // border before the top one.
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowBordersSize)>("SDL_GetWindowBordersSize");
    return function(window, top, left, bottom, right);
}

Uint32 SDL_GetWindowID(SDL_Window* window)
{
    static const auto function = sdlFunction<decltype(&::SDL_GetWindowID)>("SDL_GetWindowID");
    return function(window);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect)
{
    // A null source means the whole texture and a null destination the whole target; differing
    // sizes are scaled.
    static const auto function = sdlFunction<decltype(&::SDL_RenderCopy)>("SDL_RenderCopy");
    return function(renderer, texture, srcrect, dstrect);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y)
{
    static const auto function = sdlFunction<decltype(&::SDL_SetWindowPosition)>("SDL_SetWindowPosition");
    function(window, x, y);
}

void SDL_ShowWindow(SDL_Window* window)
{
    static const auto function = sdlFunction<decltype(&::SDL_ShowWindow)>("SDL_ShowWindow");
    function(window);
}

Uint32 SDL_WasInit(Uint32 flags)
{
    // With flags of 0 SDL answers the mask of all initialised subsystems. The fallback's 0 reads
    // as none.
    static const auto function = sdlFunction<decltype(&::SDL_WasInit)>("SDL_WasInit");
    return function(flags);
}

void SDL_free(void* mem)
{
    // Memory handed out by SDL has to return to SDL's allocator and not to the C library's free.
    static const auto function = sdlFunction<decltype(&::SDL_free)>("SDL_free");
    function(mem);
}

// Compares names before the library is asked for: the C library's own comparison.
int SDL_strncasecmp(const char* str1, const char* str2, size_t len)
{
    // Needs no loaded library and starts no load. Letter case is ignored and at most len
    // characters count: "SDL_Log" and "sdl_free" with len 4 compare equal and give 0.
    return ::strncasecmp(str1, str2, len);
}
