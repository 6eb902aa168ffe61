#pragma once
// The one place through which streamers report a failed stream: a format error (the input does
// not have the expected form) or a read/write error (the typed reader or writer failed). Each
// report goes to the handler installed for its kind, else becomes one warning on the "SERI"
// trace. Handlers are installed once, during start-up, before streams run on several threads.
#include <cstdint>

namespace SERI {

class CStreamingError {
public:
    // position: the streamer's position in its typed reader or writer; context: what was being
    // streamed, or null.
    using Handler = void (*)(std::int32_t position, const char* context);

    CStreamingError() = delete;

    static void reportBadFormat(std::int32_t position, const char* context);
    static void reportReadWriteError(std::int32_t position, const char* context);

    // Each slot takes one handler for the rest of the program; a null handler or a second one is
    // a programming error (assertion).
    static void setBadFormatHandler(Handler handler);
    static void setReadWriteHandler(Handler handler);
};

} // namespace SERI
