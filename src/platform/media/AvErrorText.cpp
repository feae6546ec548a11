/*
 * Turns a media library result code into text through a fixed local buffer.
 */
#include "platform/media/AvErrorText.h"

extern "C" {
#include <libavutil/error.h>
}

namespace Ulvane::Platform {

std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace Ulvane::Platform
