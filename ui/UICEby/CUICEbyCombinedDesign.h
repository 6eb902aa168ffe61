#pragma once
// The embroidery design being edited. This least form holds only the process-wide presentation
// switches that the product's embroidery sub-application sets when it initialises: design
// editing and hoop choice by size, and the default size of design thumbnails.
// Thread: the UI thread.
#include <cstdint>

namespace UICEby {

class CUICEbyCombinedDesign {
public:
    static inline bool s_designEditing = false;
    static inline bool s_hoopBySize = false;
    static inline std::int32_t s_defaultBitmapWidth = 110;
    static inline std::int32_t s_defaultBitmapHeight = 110;
};

} // namespace UICEby
