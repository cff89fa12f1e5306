// Photo import on any bytes: no crash, no hang, and either a JPEG of the asked size or one line saying
// why not; the EXIF reader always answers an orientation from 1 to 8.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/desktop/PhotoCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int orientation = engine::exifOrientation(bytes);
    if (orientation < 1 || orientation > 8)
        std::abort();
    std::string error;
    const engine::PhotoResult jpeg = engine::prepareJpeg(bytes, 24, 18, error);
    if (jpeg.has_value() == !error.empty())
        std::abort();
    if (jpeg) {
        std::string again;
        const auto decoded =
            engine::decodeRgba({reinterpret_cast<const char*>(jpeg->data()), jpeg->size()}, again);
        if (!decoded || decoded->w != 24 || decoded->h != 18)
            std::abort();
    }
    return 0;
}
