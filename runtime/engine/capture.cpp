/*
 * Turns the frames redraw is about to show into a looping GIF or a folder of numbered PNGs.
 * startCapture picks the kind from the file name, opens the target and sets capturing, the flag
 * that lets captureFrame be reached. PNG frames are written at once, but a GIF frame needs its
 * delay before it can be written, so it waits in pending until a later frame or finishCapture
 * supplies the time it ended. Reaching frameLimit closes the film early by clearing capturing,
 * after which finishCapture has nothing left to do.
 */
#include "engine/capture.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/film_picture.h"
#include "engine/film_timing.h"
#include "engine/input_source.h"
#include "engine/vexoengine.h"
#include "host/arguments.h"
#include "host/console.h"
#include "host/finishers.h"
#include "host/settings.h"
#include "host/text.h"

namespace vexo::engine {

namespace {

namespace fs = std::filesystem;

enum class FilmKind : uint8_t { gif, pngs };

FilmKind filmKind = FilmKind::gif;
std::string filmName;  // as the user gave it, for messages
// Absolute, so a later change of working directory moves neither the PNG files nor the removal of
// an empty GIF.
fs::path filmPath;     // the same, made absolute
uint32_t frameLimit = defaultFilmFrames;
// Counts frames completely written; the one in pending is not included.
uint32_t framesWritten = 0;

// The GIF: the descriptor opened at start, the encoder from the first frame
// on, the size of its screen (the first frame's).
int gifDescriptor = -1;
GifFileType* gif = nullptr;
int32_t filmWidth = 0, filmHeight = 0;

// The frame shown last and not yet written, with the tick it was shown at.
FilmPicture pending;
bool hasPending = false;
uint32_t pendingShown = 0;
uint32_t filmStart = 0;
uint64_t writtenHundredths = 0;

// Clears capturing before ending the process, so that finishCapture returns at once instead of
// writing to a film that has already failed.
[[noreturn]] void refuse(const std::string& message) {
    capturing = false;
    host::fatalEnd("Error: " + message + "\n", host::faultStatus);
}

[[noreturn]] void unwritable(const std::string& reason) { refuse("cannot write the capture " + filmName + ": " + reason); }

std::string gifFault() { return GifErrorString(gif ? gif->Error : E_GIF_ERR_WRITE_FAILED); }

// The screen as RGB, cut or widened with black to width x height.
FilmPicture screenPicture(int32_t width, int32_t height) {
    // Starts all zero, so the picture is plain black if the surface cannot be created or locked.
    FilmPicture picture{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3, 0)};
    // The blit converts the screen, whatever its own format, to 32-bit pixels with red in bits 16
    // to 23, green in 8 to 15 and blue in 0 to 7, which the shifts below rely on.
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!copy) return picture;
    SDL_FillRect(copy, nullptr, 0);
    SDL_BlitSurface(screenSurface, nullptr, copy, nullptr);
    if (SDL_LockSurface(copy) == 0) {
        for (int32_t y = 0; y < height; ++y) {
            // Rows are found by pitch, in bytes, because a surface's rows may be padded.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch);
            uint8_t* to = &picture.rgb[static_cast<std::size_t>(y) * width * 3];
            for (int32_t x = 0; x < width; ++x, to += 3) {
                to[0] = static_cast<uint8_t>(row[x] >> 16);
                to[1] = static_cast<uint8_t>(row[x] >> 8);
                to[2] = static_cast<uint8_t>(row[x]);
            }
        }
        SDL_UnlockSurface(copy);
    }
    SDL_FreeSurface(copy);
    return picture;
}

void startGif() {
    int error = 0;
    gif = EGifOpenFileHandle(gifDescriptor, &error);
    if (!gif) unwritable(GifErrorString(error));
    // The encoder now owns the descriptor and closes it with the film; -1 keeps closeGif from
    // closing it a second time.
    gifDescriptor = -1;
    // Must come before the screen descriptor, which writes the file header; the extensions used
    // here need GIF89a.
    EGifSetGifVersion(gif, true);
    // Played in a loop (the NETSCAPE2.0 extension, repeated for ever).
    static const GifByteType loopName[] = "NETSCAPE2.0";
    static const GifByteType loopForever[] = {1, 0, 0};
    // No global colour map is given, since each frame brings its own.
    if (EGifPutScreenDesc(gif, filmWidth, filmHeight, 8, 0, nullptr) == GIF_ERROR ||
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, loopName) == GIF_ERROR || EGifPutExtensionBlock(gif, 3, loopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        unwritable(gifFault());
}

// False when the encoder failed (gifFault says why).
bool writeGifFrame(const FilmPicture& picture, uint16_t delay) {
    IndexedPicture indexed = indexColours(picture);
    // A GIF colour map holds a power of two of entries, at least 2: a palette of 5 colours gets a
    // map of 8, with entries 5 to 7 filled with black.
    int colours = 2;
    while (colours < static_cast<int>(indexed.palette.size())) colours *= 2;
    ColorMapObject* map = GifMakeMapObject(colours, nullptr);
    if (!map) return false;
    for (int i = 0; i < colours; ++i) {
        GifColorType colour{0, 0, 0};
        if (i < static_cast<int>(indexed.palette.size())) colour = {indexed.palette[i][0], indexed.palette[i][1], indexed.palette[i][2]};
        map->Colors[i] = colour;
    }
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    bool written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
                   EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, map) != GIF_ERROR;
    // The encoder took its own copy of the map with the image descriptor, so this one can go
    // before the rows are written.
    GifFreeMapObject(map);
    for (int32_t y = 0; written && y < picture.height; ++y)
        written = EGifPutLine(gif, &indexed.indices[static_cast<std::size_t>(y) * picture.width], picture.width) != GIF_ERROR;
    if (written) ++framesWritten;
    return written;
}

// Writes the frame waiting for its delay, shown until `until`.
bool writePending(uint32_t until) {
    if (!hasPending) return true;
    // Cleared before writing, so a frame whose write fails is not tried again at the end.
    hasPending = false;
    // Passes the whole time since the film started rather than this frame's own length; the
    // unsigned difference stays right when the tick counter wraps.
    return writeGifFrame(pending, filmDelay(until - filmStart, writtenHundredths));
}

// Ends the GIF; a film without frames leaves no file. False when the file
// could not be finished.
bool closeGif() {
    capturing = false;
    if (gif) {
        int error = 0;
        bool closed = EGifCloseFile(gif, &error) == GIF_OK;
        gif = nullptr;
        return closed;
    }
    // The file was opened but no frame ever started the encoder, so the empty file is removed.
    if (gifDescriptor >= 0) {
        close(gifDescriptor);
        gifDescriptor = -1;
        std::error_code ignored;
        fs::remove(filmPath, ignored);
    }
    return true;
}

// Each frame is kept as pending and written once a later one arrives at least shortestFilmFrame
// ticks after pendingShown. A frame arriving sooner replaces the picture but keeps the older tick.
// Were the shortest 20, with frames at ticks 0, 8 and 21, the picture from 8 would replace the one
// from 0 and be written at 21, covering the time from 0.
void filmGifFrame(uint32_t now) {
    if (!gif) {
        // The first frame fixes the size for the whole film; screenPicture cuts or widens later
        // frames to it if the window changes.
        filmWidth = windowWidth;
        filmHeight = windowHeight;
        filmStart = now;
        startGif();
    }
    if (hasPending && now - pendingShown >= shortestFilmFrame && !writePending(now)) unwritable(gifFault());
    // Checked before the new frame is stored, so the frame finishCapture may still write stays
    // within the limit. With a limit of 1, the call that writes the first frame also closes the
    // film and drops its own picture.
    if (framesWritten >= frameLimit) {
        if (!closeGif()) unwritable(GifErrorString(E_GIF_ERR_CLOSE_FAILED));
        return;
    }
    if (!hasPending) pendingShown = now;
    pending = screenPicture(filmWidth, filmHeight);
    hasPending = true;
}

void filmPngFrame() {
    char name[32];
    std::snprintf(name, sizeof name, "frame%05u.png", framesWritten + 1);
    if (!writePng(screenPicture(windowWidth, windowHeight), (filmPath / name).string())) unwritable(std::string(name) + " was not written");
    // Clearing capturing is enough to end this kind of film, as each PNG is complete once written.
    if (++framesWritten >= frameLimit) capturing = false;
}

// At the end: the last frame is shown until now. A fault is told here and
// counted by the end.
bool finishCapture() {
    if (filmKind != FilmKind::gif || !capturing) return true;
    capturing = false;
    bool finished = writePending(source::captureTicks());
    // Read before closeGif, which drops the encoder that holds the error code. A failed write is
    // also reported in preference to a failed close.
    std::string fault = finished ? "" : gifFault();
    if (!closeGif() && finished) fault = GifErrorString(E_GIF_ERR_CLOSE_FAILED);
    if (!fault.empty()) host::writeLine("Error: cannot write the capture " + filmName + ": " + fault);
    return fault.empty();
}

uint32_t frameLimitFrom(const char* text) {
    if (!text) return defaultFilmFrames;
    std::optional<uint32_t> limit = host::wholeNumberFrom(text, mostFilmFrames);
    if (!limit) refuse("VEXO_CAPTURE_FRAMES must be a whole number from 1 to " + std::to_string(mostFilmFrames));
    return *limit;
}

}  // namespace

void startCapture() {
    const char* name = host::settingOf("VEXO_CAPTURE");
    if (!name) return;
    // Read before the target is opened, so a bad limit ends the process without emptying an
    // existing GIF.
    frameLimit = frameLimitFrom(host::settingOf("VEXO_CAPTURE_FRAMES"));
    filmName = name;
    std::error_code error;
    filmPath = fs::absolute(filmName, error);
    if (error) unwritable(error.message());
    // The case of the extension does not matter: Film.GIF is a GIF, while any other name, even
    // film.png, becomes a folder.
    if (host::lowercase(filmPath.extension().string()) == ".gif") {
        filmKind = FilmKind::gif;
        gifDescriptor = open(filmPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (gifDescriptor < 0) unwritable(std::strerror(errno));
    } else {
        filmKind = FilmKind::pngs;
        if (fs::exists(filmPath, error) && !fs::is_directory(filmPath, error)) unwritable(std::strerror(ENOTDIR));
        // An existing folder is no error and is reused; only the last level is created, so a
        // missing parent folder ends the process.
        fs::create_directory(filmPath, error);
        if (error) unwritable(error.message());
    }
    capturing = true;
    host::setFinisher(host::Finisher::film, finishCapture);
}

void captureFrame() {
    if (!screenSurface) return;
    if (filmKind == FilmKind::pngs) filmPngFrame();
    else filmGifFrame(source::captureTicks());
}

}  // namespace vexo::engine
