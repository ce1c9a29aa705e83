#include "engine/image_decoder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "engine/image_backends.h"
#include "engine/surface_size.h"
#include "host/descriptors.h"

namespace vexo::engine {

namespace {

bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool isNetpbm(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

// ZSoft PCX: manufacturer 10, a known version, no or RLE encoding.
bool isPcx(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[1] != 1 && bytes[2] <= 1;
}

// Targa files carry no signature; they are known by their extension.
bool hasTargaExtension(const std::string& fileName) {
    std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == "tga" || extension == "vda" || extension == "icb" || extension == "vst";
}

// The first decoder's picture, trying the next only when one rejects the
// data as not its kind; data cut short fails at once.
template <class... Decoders>
SDL_Surface* firstPicture(Decoders... decoders) {
    SDL_Surface* found = nullptr;
    bool done = false;
    auto attempt = [&](auto decoder) {
        if (done) return;
        DecodedPicture decoded = decoder();
        if (decoded.cutShort) {
            SDL_FreeSurface(decoded.picture);
            done = true;
        } else if (decoded.picture) {
            found = decoded.picture;
            done = true;
        }
    };
    (attempt(decoders), ...);
    return found;
}

// The child: decodes and sends width, height and the rows, then ends without
// running any exit handler of the runtime's. It shares the window's display
// connection and the audio device, so a fault ends it at once instead of
// running SDL's fatal-signal handler, which shuts SDL down; and whatever a
// library writes, or flushes of the buffers copied from the runtime, goes
// nowhere.
[[noreturn]] void decodeAndSend(const std::vector<uint8_t>& bytes, const std::string& fileName, int fd) {
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGPIPE}) std::signal(fault, SIG_DFL);
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    SDL_Surface* picture = decodeImage(bytes, fileName);
    int32_t size[2] = {picture ? picture->w : 0, picture ? picture->h : 0};
    bool sent = host::writeAll(fd, size, sizeof size);
    for (int y = 0; sent && picture && y < picture->h; ++y)
        sent = host::writeAll(fd, static_cast<uint8_t*>(picture->pixels) + y * picture->pitch, static_cast<size_t>(picture->w) * 4);
    ::_exit(sent ? 0 : 1);
}

// The parent: takes the picture the child sends; nullptr unless the child
// sent a whole one and ended normally.
SDL_Surface* receivePicture(int fd) {
    int32_t size[2] = {0, 0};
    if (!host::readExactly(fd, size, sizeof size)) return nullptr;
    SDL_Surface* picture = newPicture(size[0], size[1]);
    for (int y = 0; picture && y < picture->h; ++y) {
        if (!host::readExactly(fd, static_cast<uint8_t*>(picture->pixels) + y * picture->pitch, static_cast<size_t>(picture->w) * 4)) {
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
    }
    return picture;
}

SDL_Surface* decodeInChild(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        decodeAndSend(bytes, fileName, fds[1]);
    }
    ::close(fds[1]);
    SDL_Surface* picture = child > 0 ? receivePicture(fds[0]) : nullptr;
    ::close(fds[0]);
    if (child < 0) return nullptr;
    int status = host::waitForChild(child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

}  // namespace

SDL_Surface* newPicture(int width, int height) {
    if (!surfaceSizeFits(width, height, 4)) return nullptr;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
}

SDL_Surface* takeAsPicture(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* picture = newPicture(source->w, source->h);
    if (picture) {
        SDL_SetColorKey(source, 0, 0);
        SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
        SDL_BlitSurface(source, nullptr, picture, nullptr);
    }
    SDL_FreeSurface(source);
    return picture;
}

SDL_Surface* decodeImage(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    if (bytes.empty()) return nullptr;
    auto freeImage = [&] { return decodeWithFreeImage(bytes, fileName); };
    if (startsWith(bytes, {'B', 'M'})) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::bmp); }, freeImage);
    if (isNetpbm(bytes)) return firstPicture([&] { return decodeWithNetpbm(bytes); });
    if (isPcx(bytes)) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::pcx); }, freeImage);
    if (hasTargaExtension(fileName))
        return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::tga); }, freeImage);
    return firstPicture(freeImage);
}

SDL_Surface* decodeImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return nullptr;
    return decodeInChild(bytes, path);
}

}  // namespace vexo::engine
