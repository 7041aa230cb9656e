/*
 * Plays video clips in stages across two threads. Preparing or playing a player queues a job, and
 * on the worker openClip opens the file and decodes and converts the first frame. update then
 * collects finished jobs on the game thread, where makeTexture may use the renderer, and advances
 * the clips that are playing. An entry and its job share an id, which ties a result to its player.
 * Within a clip, a frame goes from packet to decoder to planar YUV to texture.
 */
#include "host/sdl/ffmpeg_video.h"

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
#include <libavutil/imgutils.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "host/loader/content_files.h"

namespace fs = std::filesystem;

namespace host::sdl {

namespace {

// FFmpeg reads a clip through the descriptor it was opened and checked on (host/loader/content_files.h),
// so what it reads is that regular file, whatever is put at the name later.
int readClip(void* fd, uint8_t* into, int size) {
  ssize_t n;
  do n = ::read(*static_cast<int*>(fd), into, static_cast<size_t>(size));
  while (n < 0 && errno == EINTR);
  // Zero bytes read means the end of the file, which FFmpeg expects as AVERROR_EOF rather than as
  // 0.
  return n > 0 ? static_cast<int>(n) : n == 0 ? AVERROR_EOF : AVERROR(errno);
}
int64_t seekClip(void* fd, int64_t offset, int whence) {
  struct stat st {};
  // FFmpeg asks for the file's size through this same callback, and the read position must not
  // move then, so fstat answers. AVSEEK_FORCE is a flag of FFmpeg's that lseek does not know, so
  // it is masked off below.
  if (whence & AVSEEK_SIZE) return ::fstat(*static_cast<int*>(fd), &st) == 0 ? st.st_size : -1;
  return ::lseek(*static_cast<int*>(fd), offset, whence & ~AVSEEK_FORCE);
}

}  // namespace

/// One open clip: its file, demuxer, decoder, converter to the texture's planar YUV, and the texture.
struct DecodedClip {
  int fd = -1;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = av_frame_alloc();
  AVFrame* converted = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SDL_Texture* texture = nullptr;
  int stream = -1;
  double timeBase = 0;
  double clock = 0;      ///< seconds played
  double nextTime = 0;   ///< time of the decoded frame waiting to be shown
  bool pending = false;  ///< a decoded frame is waiting for its time
  bool ended = false;

  // Also cleans up after an open that stopped halfway, when some members are still null. FFmpeg
  // may have replaced the I/O buffer, so it is freed through `io->buffer`, not through the pointer
  // first allocated. The descriptor is closed last, after everything that reads through it.
  ~DecodedClip() {
    if (texture) SDL_DestroyTexture(texture);
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_frame_free(&converted);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    if (fd >= 0) ::close(fd);
  }

  /// Opens the clip and decodes and converts its first frame; no texture yet (off the game thread).
  bool open(const std::string& path, std::string& error) {
    if ((fd = openContentFile(AT_FDCWD, path, ContentKind::Video, error)) < 0) return false;
    constexpr int kBuffer = 64 << 10;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    // The callbacks keep the address of `fd`, so a DecodedClip must stay at one place in memory
    // once opened; the unique_ptr holding it can still be moved.
    io = buffer ? avio_alloc_context(buffer, kBuffer, 0, &fd, readClip, nullptr, seekClip) : nullptr;
    if (!io) av_free(buffer);
    format = io ? avformat_alloc_context() : nullptr;
    if (!format) return fail(error, "cannot be opened: out of memory");
    format->pb = io;
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) return fail(error, "cannot be opened");
    if (avformat_find_stream_info(format, nullptr) < 0) return fail(error, "holds no stream information");
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail(error, "holds no video stream that can be decoded");
    codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    if (avcodec_open2(codec, decoder, nullptr) < 0) return fail(error, "has a codec that cannot be started");
    timeBase = av_q2d(format->streams[stream]->time_base);
    int w = codec->width, h = codec->height;
    // The size stays the same and only the pixel format changes, to the three planes that the IYUV
    // texture takes.
    scaler = sws_getContext(w, h, codec->pix_fmt, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    converted->format = AV_PIX_FMT_YUV420P;
    converted->width = w;
    converted->height = h;
    if (!scaler || av_frame_get_buffer(converted, 32) < 0) return fail(error, "has pixels that cannot be converted");
    if (decode()) convert();
    return true;
  }

  /// Makes the texture and shows the first frame in it (the game thread's part of opening).
  bool makeTexture(SDL_Renderer* renderer, std::string& error) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, codec->width, codec->height);
    if (!texture) return fail(error, SDL_GetError());
    upload();
    return true;
  }

  static bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
  }

  /// Decodes the next frame into `frame`; false at the end of the clip.
  bool decode() {
    // Asks the decoder for a frame first and feeds it another packet when that yields nothing,
    // since one packet may give no frame or several. Packets of other streams, such as sound, are
    // dropped.
    while (true) {
      int r = avcodec_receive_frame(codec, frame);
      if (r == 0) {
        // With a time base of 1/1000, a timestamp of 1500 becomes 1.5 seconds. A frame without a
        // timestamp gets 0 and so is due at once.
        int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        nextTime = pts * timeBase;
        pending = true;
        return true;
      }
      if (r == AVERROR_EOF) return false;
      if (av_read_frame(format, packet) < 0) {
        avcodec_send_packet(codec, nullptr);  // drain the frames still inside the decoder
        continue;
      }
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }

  void convert() {
    sws_scale(scaler, frame->data, frame->linesize, 0, codec->height, converted->data, converted->linesize);
    pending = false;
  }

  void upload() {
    SDL_UpdateYUVTexture(texture, nullptr, converted->data[0], converted->linesize[0], converted->data[1],
                         converted->linesize[1], converted->data[2], converted->linesize[2]);
  }

  void show() {
    convert();
    upload();
  }

  /// Plays on by `dt` seconds, showing the latest frame whose time has come.
  void advance(double dt) {
    clock += dt;
    bool due = false;
    // With the clock at 1.00 and frames at 0.90, 0.94 and 0.98, the first two are 0.10 and 0.06
    // behind and are passed over; the third is 0.02 behind and is shown. Skipped frames must still
    // be decoded, as later ones may build on them, but they save the conversion and the upload.
    while (!ended) {
      if (!pending && !decode()) {
        ended = true;
        break;
      }
      if (nextTime > clock) break;
      due = true;
      if (clock - nextTime < 0.05) break;  // close enough: show this one; far behind: skip ahead
      pending = false;
    }
    if (due && pending) show();
  }
};

namespace {

/// Opens clip `clip` from `dir`, or says why it cannot be played.
FfmpegVideo::Opened openClip(const FfmpegVideo::Opening& job) {
  FfmpegVideo::Opened result(job.id, nullptr, {});
  std::error_code ec;
  for (const char* ext : {".mp4", ".webm", ".mkv", ".ogv"}) {
    fs::path p = fs::path(job.dir) / (job.clip + ext);
    // Links are not followed here, so a dangling one counts as found and gets the opening error
    // instead of "no video". The first name found decides: if it cannot be played, the later
    // extensions are not tried.
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) continue;
    auto clip = std::make_unique<DecodedClip>();
    std::string error;
    if (clip->open(p.string(), error))
      result.clip = std::move(clip);
    else
      result.error = "cannot play video/" + p.filename().string() + ": it " + error;
    return result;
  }
  result.error = "no video '" + job.clip + "' (video/" + job.clip + ".mp4, .webm, .mkv or .ogv)";
  return result;
}

}  // namespace

// These are defined here because unique_ptr needs the complete DecodedClip to delete it, and the
// header only declares it.
FfmpegVideo::Opened::Opened(long id, std::unique_ptr<DecodedClip> clip, std::string error)
    : id(id), clip(std::move(clip)), error(std::move(error)) {}
FfmpegVideo::Opened::~Opened() = default;
FfmpegVideo::Opened::Opened(Opened&&) noexcept = default;
FfmpegVideo::Opened& FfmpegVideo::Opened::operator=(Opened&&) noexcept = default;

FfmpegVideo::FfmpegVideo(SDL_Renderer* renderer, std::string videoDir, Log& log)
    : renderer_(renderer), dir_(std::move(videoDir)), log_(log), opener_(1, openClip) {}

FfmpegVideo::~FfmpegVideo() = default;

void FfmpegVideo::closeAll() { entries_.clear(); }

FfmpegVideo::Entry* FfmpegVideo::find(VideoPlayer& player) {
  for (auto& e : entries_)
    if (e.player == &player) return &e;
  return nullptr;
}

FfmpegVideo::Entry& FfmpegVideo::open(VideoPlayer& player) {
  if (Entry* e = find(player)) return *e;
  // The job carries the same id as the entry. The reference returned holds only until `entries_`
  // next changes.
  entries_.push_back({&player, ++opened_, nullptr});
  opener_.push({opened_, dir_, player.clip});
  return entries_.back();
}

void FfmpegVideo::prepare(VideoPlayer& player) { open(player); }

void FfmpegVideo::play(VideoPlayer& player) {
  Entry& e = open(player);
  // A clip known to have failed finishes at once. One still opening is marked as playing, and
  // update advances it once the clip has arrived.
  if (e.failed) {
    player.markFinished();
    return;
  }
  e.playing = true;
}

void FfmpegVideo::takeOpened() {
  for (Opened& o : opener_.take(false)) {
    auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == o.id; });
    if (e == entries_.end()) continue;  // forgotten while it opened
    if (o.clip) {
      std::string why;
      if (o.clip->makeTexture(renderer_, why)) {
        e->clip = std::move(o.clip);
        e->player->markPrepared();
        continue;
      }
      o.error = "cannot play video '" + e->player->clip + "': " + why;
    }
    log_.error(o.error);
    // If play comes later, it finds `failed` and finishes the player then; if play was already
    // called, the player is told here.
    e->failed = true;
    if (e->playing) {
      e->playing = false;
      e->player->markFinished();
    }
  }
}

void FfmpegVideo::update(float realDt) {
  takeOpened();
  for (auto& e : entries_) {
    if (!e.playing || !e.clip) continue;
    e.clip->advance(realDt);
    if (e.clip->ended) {
      e.playing = false;
      e.player->markFinished();
    }
  }
}

void FfmpegVideo::forget(VideoPlayer& player) {
  // An opening still on the worker is not cancelled; its result finds no entry with its id and is
  // dropped in takeOpened.
  std::erase_if(entries_, [&](const Entry& e) { return e.player == &player; });
}

SDL_Texture* FfmpegVideo::texture(const std::string& name) const {
  // Searched from the newest entry, so when two players share a name, the later one with an opened
  // clip wins.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->clip && it->player->texture() == name) return it->clip->texture;
  return nullptr;
}

}  // namespace host::sdl
