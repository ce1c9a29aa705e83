/*
 * Makes PNG files in a temporary directory and builds the cases that load them, plus one that
 * times whole program starts. Each loading case puts the same file list into both Lua states and
 * runs the same call text there, so only the functions behind loadimage and freeimage differ. The
 * goals hold vexo to the C variant, and the minimal column is there for comparison.
 */
#include "image_loading.h"

#include <FreeImage.h>
#include <SDL/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/images.h"
#include "lua_loops.h"
#include "program_runs.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// The static's initialiser runs on the first call only, so the directory is made and its removal
// registered once. atexit takes a plain function, which cannot capture d, hence the path is built
// again from the process id.
fs::path benchDirectory() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vexo-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("vexo-bench-" + std::to_string(getpid()))); });
        return d;
    }();
    return dir;
}

// A PNG of soft gradients with some noise, so it compresses like a sprite or
// a photograph rather than like one flat colour.
fs::path pngFile(const std::string& name, int size, unsigned seed) {
    // The fixed seed gives the same pixels in each run. Rows are fetched one by one because
    // FreeImage pads scanlines, so they need not be 3 * size bytes apart.
    fs::path path = benchDirectory() / name;
    FIBITMAP* bitmap = FreeImage_Allocate(size, size, 24);
    std::mt19937 noise(seed);
    for (int y = 0; y < size; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < size; ++x) {
            row[3 * x + FI_RGBA_RED] = static_cast<BYTE>(x * 255 / size + noise() % 16);
            row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(y * 255 / size + noise() % 16);
            row[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>((x + y) * 127 / size);
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT);
    FreeImage_Unload(bitmap);
    return path;
}

// The in-process load a bare binding would make: IMG_Load and the
// conversion to the display format, no containment.
int minimalLoadimage(lua_State* L) {
    // SDL_DisplayFormat returns a new surface, so the decoded one is freed at once. After a failed
    // load both pointers are null: SDL_FreeSurface ignores null, and Lua gets a null light
    // userdata.
    SDL_Surface* decoded = IMG_Load(lua_tostring(L, 1));
    SDL_Surface* image = decoded ? SDL_DisplayFormat(decoded) : nullptr;
    SDL_FreeSurface(decoded);
    lua_pushlightuserdata(L, image);
    return 1;
}

int minimalFreeimage(lua_State* L) {
    SDL_FreeSurface(static_cast<SDL_Surface*>(lua_touserdata(L, 1)));
    return 0;
}

// Lua arrays start at 1, so files[0] goes to index 1. lua_rawseti pops the string, leaving the
// table on top for lua_setglobal.
void setFileList(lua_State* L, const std::string& list, const std::vector<fs::path>& files) {
    lua_createtable(L, static_cast<int>(files.size()), 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        lua_pushstring(L, files[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_setglobal(L, list.c_str());
}

Case loadCase(const std::string& name, lua_State* runtime, lua_State* minimal, const std::vector<fs::path>& files, long operations,
              long block, double bound) {
    // The cases share the two states and look their list up when they run, so each needs a name of
    // its own: benchFiles1, benchFiles2 and so on. With one shared name, the earlier cases would
    // load the last case's files.
    static int cases = 0;
    const std::string list = "benchFiles" + std::to_string(++cases);
    for (lua_State* L : {runtime, minimal}) setFileList(L, list, files);
    // The index wraps around the list: with 200 files, i = 1 takes entry 2 and i = 200 takes entry
    // 1. A block of 200 calls thus loads each of the 200 files once, as the C loop does from
    // files[0].
    const std::string call = "freeimage(loadimage(" + list + "[i % #" + list + " + 1]))";
    return {name, operations, block,
            {"IMG_Load and SDL_FreeSurface in a C loop",
             [files](long n) {
                 for (long i = 0; i < n; ++i) SDL_FreeSurface(IMG_Load(files[static_cast<std::size_t>(i) % files.size()].c_str()));
             }},
            {"bare lua_CFunction: IMG_Load and SDL_DisplayFormat in process, Lua loop", luaLoop(minimal, call)},
            {"vexo loadimage (decoding helper) and freeimage, Lua loop", luaLoop(runtime, call)},
            Goal::AtMostRawCTime, bound};
}

}  // namespace

void startDecodingHelper() {
    fs::path picture = pngFile("first.png", 8, 0);
    // Calls the engine directly, so no Lua state has to exist yet.
    vexo::engine::freeimage(vexo::engine::loadimage(picture.string()));
}

std::vector<Case> imageLoadingCases(lua_State* runtime, lua_State* minimal) {
    // Registering under the runtime's names lets both states compile the same loop text.
    lua_register(minimal, "loadimage", minimalLoadimage);
    lua_register(minimal, "freeimage", minimalFreeimage);
    std::vector<fs::path> small{pngFile("small.png", 32, 1)};
    std::vector<fs::path> large{pngFile("large.png", 1024, 2)};
    std::vector<fs::path> many;
    for (int i = 0; i < 200; ++i) many.push_back(pngFile("sprite" + std::to_string(i) + ".png", 32, 10 + i));
    return {loadCase("loadimage 32x32 PNG", runtime, minimal, small, 20'000, 200, 1.5),
            loadCase("loadimage 1024x1024 PNG", runtime, minimal, large, 100, 4, 1.15),
            loadCase("loadimage 200 32x32 PNGs", runtime, minimal, many, 20'000, 200, 1.5)};
}

Case startupCase() {
    fs::path script = benchDirectory() / "empty.lua";
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (f) std::fclose(f);
    // 60 starts in blocks of 2 make 30 rounds. With the bound of 1.10, a floor of 10 ms would
    // allow vexo 11 ms.
    return {"start-up: vexo empty.lua", 60, 2,
            {"C program mapping Lua, SDL, SDL_gfx, SDL_mixer, SDL_image, empty chunk", runs({VEXO_FIVE_LIBRARY_FLOOR})},
            {"C program mapping Lua alone, empty chunk", runs({VEXO_LUA_FLOOR})},
            {"vexo empty.lua", runs({VEXO_RUNTIME, script.string()})},
            Goal::AtMostRawCTime, 1.10};
}

}  // namespace bench
