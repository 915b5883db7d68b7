// FFmpeg's functions as the movie decoder calls them. On the desktop its
// libraries (with the 160 shared libraries they pull in) are loaded when the
// first movie opens, not when the program starts; on the web they are linked
// in and the table points at them.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::ffmpeg {

// clang-format off
#define MONOGATARI_FFMPEG_FUNCTIONS(X) \
  X(av_channel_layout_check) X(av_channel_layout_copy) X(av_channel_layout_default) \
  X(av_channel_layout_uninit) X(av_dict_free) X(av_dict_set) X(av_find_best_stream) X(av_frame_alloc) \
  X(av_frame_free) X(av_frame_unref) X(av_free) X(av_freep) X(av_guess_frame_rate) \
  X(av_log_format_line2) X(av_log_get_level) X(av_log_set_callback) X(av_log_set_level) X(av_malloc) \
  X(av_packet_alloc) X(av_packet_free) X(av_packet_move_ref) X(av_packet_unref) X(av_read_frame) \
  X(av_rescale) X(av_rescale_q) X(avcodec_alloc_context3) X(avcodec_find_decoder) \
  X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context) X(avcodec_receive_frame) \
  X(avcodec_send_packet) X(avformat_alloc_context) X(avformat_close_input) \
  X(avformat_find_stream_info) X(avformat_free_context) X(avformat_open_input) X(avio_alloc_context) \
  X(avio_context_free) X(sws_freeContext) X(sws_getCachedContext) X(sws_scale) X(swr_alloc_set_opts2) \
  X(swr_convert) X(swr_free) X(swr_get_out_samples) X(swr_init)
// clang-format on

struct Library {
#define MONOGATARI_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  MONOGATARI_FFMPEG_FUNCTIONS(MONOGATARI_FFMPEG_POINTER)
#undef MONOGATARI_FFMPEG_POINTER
};

// The table, loaded on the first call and kept; nullptr when a library or a
// function is missing (the reason goes to the debug log). Safe from any
// thread.
const Library* loadLibrary();

// The table once loadLibrary() has returned it.
const Library& library();

}  // namespace platform::ffmpeg
