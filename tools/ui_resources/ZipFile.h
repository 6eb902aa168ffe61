#pragma once
// ZIP archives written in one piece: each member deflated (zlib, raw, best compression) or stored
// when deflating does not make it smaller, every member with the same fixed time stamp and no
// extra fields, in the order given. The same members give the same bytes.
#include <string>
#include <vector>

namespace uires {

struct ZipMember {
    std::string name;
    std::string bytes;
};

// False with a message when a name is empty or longer than 63 characters (the machine's archive
// reader refuses longer ones), when two members share a name, or when the archive would outgrow
// the 32-bit fields.
bool zipFileBytes(const std::vector<ZipMember>& members, std::string& archive, std::string& error);

} // namespace uires
