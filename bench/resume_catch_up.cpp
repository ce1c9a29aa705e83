#include "resume_catch_up.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* scene = R"(openwindow(640, 480, 32, 'scene') setframetimer(60)
local sprite = createimage(32, 32)
startimagedraw(sprite) colour(255, 200, 0) fillcircle(16, 16, 15) colour(0, 0, 0) fillcircle(16, 16, 6) stopimagedraw()
local x, y = {}, {}
for i = 1, 40 do x[i], y[i] = rnd(600), rnd(440) end
for frame = 1, 300 do
  if getkey() == 27 then break end
  cls()
  for i = 1, 40 do
    x[i] = (x[i] + rnd(5) - 2) % 608 y[i] = (y[i] + rnd(5) - 2) % 448
    putimage(x[i], y[i], sprite)
  end
  colour(255, 255, 255) drawtext(10, 10, 'frame ' .. frame .. '  score ' .. frame * 10)
  sync()
end
)";

void runWith(const std::vector<std::string>& variables, const fs::path& script) {
    std::vector<std::string> env = variables;
    env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VEXO_RUNTIME, path = script.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        std::printf("cannot start %s\n", program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status;
    waitpid(pid, &status, 0);
}

std::function<void(long)> runs(std::vector<std::string> variables, fs::path script) {
    return [variables, script](long n) {
        for (long i = 0; i < n; ++i) runWith(variables, script);
    };
}

}  // namespace

Case resumeCase() {
    fs::path dir = fs::temp_directory_path() / ("vexo-bench-resume-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("vexo-bench-resume-" + std::to_string(getpid()))); });
    fs::path script = dir / "scene.lua", recording = dir / "scene.vexorec";
    if (std::FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(scene, f);
        std::fclose(f);
    }
    runWith({"VEXO_RECORD=" + recording.string()}, script);
    return {"resume: catch-up of 300 frames, 640x480 sprites and text", 3, 1,
            {"the game played live, 300 frames at 60 a second", runs({}, script)},
            {"VEXO_REPLAY of its recording", runs({"VEXO_REPLAY=" + recording.string()}, script)},
            {"VEXO_RESUME of its recording", runs({"VEXO_RESUME=" + recording.string()}, script)},
            Goal::AtMostRawCTime, 0.05};
}

}  // namespace bench
