/*
 * Lists, opens and reads cameras through the V4L2 interface. Open runs Configure to agree on a
 * format and size, then StartStreaming to map the driver's buffers, queue them and start the
 * stream. NextFrame takes filled buffers out, converts the newest into RGBA and queues it again,
 * so buffers keep circulating between driver and program. The destructor undoes whatever part of
 * the setup was reached.
 */
#include "engine/devices/V4l2Camera.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxDevices = 64;
constexpr unsigned kBufferCount = 4;

// A signal can interrupt the call before it does its work; that is no failure, so it is tried
// again.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

uint8_t Clamp8(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// BT.601 video range, as webcams send it.
Color32 YuvToRgb(int y, int u, int v) {
    // Fixed-point arithmetic scaled by 256, where adding 128 rounds before the shift. With neutral
    // chroma (u = v = 128), y = 16 gives 0 and y = 235 gives (298 * 219 + 128) >> 8 = 255. Values
    // outside the video range are clamped.
    const int c = y - 16, d = u - 128, e = v - 128;
    return {Clamp8((298 * c + 409 * e + 128) >> 8), Clamp8((298 * c - 100 * d - 208 * e + 128) >> 8),
            Clamp8((298 * c + 516 * d + 128) >> 8), 255};
}

// Four bytes hold two pixels as Y0 U Y1 V, so both pixels share one colour sample and differ in
// brightness only. The caller sizes frame.pixels and checks that src holds two bytes for each
// pixel.
void ConvertYuyv(const uint8_t* src, CameraFrame& frame) {
    const size_t pairs = frame.pixels.size() / 2;
    for (size_t i = 0; i < pairs; ++i) {
        const uint8_t* p = src + i * 4;
        frame.pixels[i * 2] = YuvToRgb(p[0], p[1], p[3]);
        frame.pixels[i * 2 + 1] = YuvToRgb(p[2], p[1], p[3]);
    }
}

bool ConvertJpeg(const void* data, size_t size, CameraFrame& frame) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    // The argument 1 makes the loader close rw, on failure as well.
    SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "JPG") : nullptr;
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    // The size comes from the decoded picture, not from the size agreed with the driver.
    frame.width = rgba->w;
    frame.height = rgba->h;
    frame.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&frame.pixels[size_t(y) * size_t(rgba->w)], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::vector<CameraDeviceInfo> V4l2Camera::List() {
    std::vector<CameraDeviceInfo> found;
    for (int i = 0; i < kMaxDevices; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // capabilities describes the whole physical device; device_caps, where the driver
            // fills it in, describes just this node.
            const unsigned caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            // Metadata nodes of the same camera list too; only picture streams count.
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
                found.push_back({reinterpret_cast<const char*>(cap.card), path, false});
        }
        close(fd);
    }
    return found;
}

std::unique_ptr<V4l2Camera> V4l2Camera::Open(const std::string& path, int width, int height, int fps,
                                             std::string& error) {
    std::unique_ptr<V4l2Camera> camera(new V4l2Camera());
    camera->fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (camera->fd_ < 0) {
        error = Errno(path.c_str());
        return nullptr;
    }
    // On failure the camera goes out of scope and its destructor unmaps the buffers and closes the
    // descriptor.
    if (!camera->Configure(width, height, fps, error) || !camera->StartStreaming(error)) return nullptr;
    return camera;
}

bool V4l2Camera::Configure(int width, int height, int fps, std::string& error) {
    // YUYV is tried first, as it needs no JPEG decoding; MJPEG is used only when the driver does
    // not accept YUYV.
    for (unsigned format : {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG}) {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = unsigned(width);
        fmt.fmt.pix.height = unsigned(height);
        fmt.fmt.pix.pixelformat = format;
        fmt.fmt.pix.field = V4L2_FIELD_NONE;
        // The driver answers with the nearest size and its own format when it lacks ours.
        if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != format) continue;
        // The driver may have changed the size, so Convert must work with these values rather than
        // the requested ones.
        width_ = int(fmt.fmt.pix.width);
        height_ = int(fmt.fmt.pix.height);
        pixelFormat_ = format;
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // This is the duration of one frame as a fraction, so 30 fps is written as 1/30.
        parm.parm.capture.timeperframe = {1, unsigned(std::max(1, fps))};
        Ioctl(fd_, VIDIOC_S_PARM, &parm);  // a camera with a fixed rate keeps its own
        return true;
    }
    error = "the camera offers neither YUYV nor MJPEG pictures";
    return false;
}

bool V4l2Camera::StartStreaming(std::string& error) {
    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count == 0) {
        error = Errno("VIDIOC_REQBUFS");
        return false;
    }
    // The driver writes the number of buffers it granted into req.count, which may differ from
    // kBufferCount.
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) != 0) {
            error = Errno("VIDIOC_QUERYBUF");
            return false;
        }
        void* start = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
        if (start == MAP_FAILED) {
            error = Errno("mmap");
            return false;
        }
        // Recorded before queueing, so the destructor unmaps this buffer even if the next call
        // fails. Pushing in index order also keeps positions in buffers_ equal to the driver's
        // indices.
        buffers_.push_back({start, buf.length});
        // Capture buffers are queued before streaming starts, so the driver has somewhere to put
        // the first frames.
        if (Ioctl(fd_, VIDIOC_QBUF, &buf) != 0) {
            error = Errno("VIDIOC_QBUF");
            return false;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd_, VIDIOC_STREAMON, &type) != 0) {
        error = Errno("VIDIOC_STREAMON");
        return false;
    }
    streaming_ = true;
    return true;
}

V4l2Camera::~V4l2Camera() {
    // Streaming stops before the memory is unmapped, so the driver is no longer filling the
    // buffers.
    if (streaming_) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (const auto& b : buffers_) munmap(b.start, b.length);
    if (fd_ >= 0) close(fd_);
}

bool V4l2Camera::Convert(const Buffer& buffer, size_t used, CameraFrame& frame) const {
    if (pixelFormat_ == V4L2_PIX_FMT_MJPEG) return ConvertJpeg(buffer.start, used, frame);
    frame.width = width_;
    frame.height = height_;
    frame.pixels.resize(size_t(width_) * size_t(height_));
    // YUYV takes two bytes a pixel, so a 640 x 480 picture needs 614400 bytes; a shorter,
    // incomplete frame is refused instead of read past its data.
    if (used < frame.pixels.size() * 2) return false;
    ConvertYuyv(static_cast<const uint8_t*>(buffer.start), frame);
    return true;
}

bool V4l2Camera::NextFrame(CameraFrame& frame) {
    // Take the newest of the frames waiting and hand the older ones straight back.
    bool have = false;
    v4l2_buffer newest{};
    for (;;) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd_, VIDIOC_DQBUF, &buf) != 0) {
            // EAGAIN just means that no filled buffer is left, the normal end of this loop.
            if (errno != EAGAIN && !reportedFailure_) {
                Log::Warning("Camera: {}", Errno("VIDIOC_DQBUF"));
                reportedFailure_ = true;
            }
            break;
        }
        // With three frames waiting, the first two are queued again here and the third stays in
        // newest.
        if (have) Ioctl(fd_, VIDIOC_QBUF, &newest);
        newest = buf;
        have = true;
    }
    if (!have) return false;
    const bool ok = newest.index < buffers_.size() && Convert(buffers_[newest.index], newest.bytesused, frame);
    // Queued again only after the conversion, since the driver may overwrite the buffer from then
    // on. This also happens when converting failed, or the stream would lose a buffer each time.
    Ioctl(fd_, VIDIOC_QBUF, &newest);
    return ok;
}

}  // namespace engine
