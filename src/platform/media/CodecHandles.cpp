#include "platform/media/CodecHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace Ulvane::Platform {

CodecHandles::~CodecHandles() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
}

}  // namespace Ulvane::Platform
