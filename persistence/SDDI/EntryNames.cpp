/*
 * Decides which names may become part of a host path or archive path, and builds such paths.
 * isPlainName holds the rule for a single name, and checkEntryName adds the Error trace. entryPath
 * puts each folder name it uses and the final name through checkEntryName before it hands out a
 * path. No state is kept between calls.
 */
#include "persistence/SDDI/EntryNames.h"

#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/SDDITrace.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <vector>

namespace SDDI {

namespace {

bool isControlByte(char c)
{
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control byte; as
    // unsigned it is 195 and is accepted.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The name with its control bytes written as "\xNN", for a trace line.
std::string printable(const std::string& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (char c : name) {
        if (isControlByte(c)) {
            const auto byte = static_cast<unsigned char>(c);
            text += "\\x";
            // High digit first: byte 0x1F gives 1 and then F, so the text reads \x1F.
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

bool isPlainName(const std::string& name)
{
    // rfind with position 0 can match only at the start, so the prefix is allowed further inside a
    // name.
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".." &&
           name.find_first_of("\\/:|") == std::string::npos && std::none_of(name.begin(), name.end(), isControlByte) &&
           name.rfind(kTemporaryNamePrefix, 0) != 0;
}

bool checkEntryName(const std::string& name, const char* operation, TCSI::CTraceObservable* trace)
{
    const bool valid = isPlainName(name);
    TCSI::CTraceObservable& channel = trace != nullptr ? *trace : g_trace;
    // The trace level affects only the message; the answer is the same with tracing off.
    if (!valid && channel.isEnabled(TCSI::kTraceError)) {
        channel.line(TCSI::kTraceError, operation, ": name refused: \"", printable(name), "\"");
    }
    return valid;
}

bool entryPath(const std::string& base, const PCC::CCatalogNode& node, const std::string& name, RootFolder root,
               const char* operation, std::string& path, TCSI::CTraceObservable* trace)
{
    // Cleared before base and name are read, so path must not be the same string as either.
    path.clear();
    std::vector<std::string> folders;
    for (PCC::CatalogFolderPtr folder = node.getParent(); !folder.isNull(); folder = folder->getParent()) {
        // The root is the folder without a parent. With base B and a node in R\a, the name x gives
        // B\R\a\x when the root is kept and B\a\x when it is left out.
        if (root == RootFolder::kept || !folder->getParent().isNull()) {
            folders.push_back(folder->getNodeName());
        }
    }
    std::string joined = base;
    // The walk collected the folders from the bottom up, so they are joined in reverse. The base
    // itself is not checked.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        if (!checkEntryName(*folder, operation, trace)) {
            return false;
        }
        joined += "\\" + *folder;
    }
    if (!checkEntryName(name, operation, trace)) {
        return false;
    }
    path = joined + "\\" + name;
    return true;
}

bool isSafeMemberName(const std::string& name)
{
    // Inner separators are allowed, unlike in isPlainName: a/b.txt passes, while /b.txt and a/../b
    // are refused.
    return !name.empty() && name.front() != '/' && name.front() != '\\' && name.find(':') == std::string::npos &&
           !SERI::CUtilities::hasParentComponent(name);
}

} // namespace SDDI
