// The project reader with any bytes: a document is either read whole, and then its session saves, opens and saves
// again to the same text, or it is refused with a ProjectError. Nothing else may escape, crash or run away.
#include "document/ProjectFile.h"
#include "widgets/PictureImage.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    static const PngCoder png = qtPngCoder();
    try {
        const Session session = ReadProject(std::string_view(reinterpret_cast<const char*>(data), size), png);
        const std::string text = WriteProject(session, png);
        if (WriteProject(ReadProject(text, png), png) != text)
            std::abort();  // saved work that does not come back as it was
    } catch (const ProjectError&) {
        // refused, with its message
    }
    return 0;
}
