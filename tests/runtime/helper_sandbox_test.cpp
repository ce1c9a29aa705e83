// The decoding helper's sandbox seen from inside: gdb attaches to the
// running helper and calls, in it, what a decoder gone wrong could call.
// Each call must fail; the runtime's own terminal is not the helper's.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vexo_runner.h"

extern char** environ;

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

int landlockAbi() {
    long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

// Fields of /proc/PID/stat after the command name: state is the first.
std::vector<std::string> statFields(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t end = stat.rfind(") ");
    if (end == std::string::npos) return {};  // the process has gone
    std::istringstream rest(stat.substr(end + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

std::string statField(pid_t pid, std::size_t index) {
    std::vector<std::string> fields = statFields(pid);
    return index < fields.size() ? fields[index] : "";
}

// The helper the runtime started: its child named vexo-decoding-helper.
pid_t helperOf(pid_t runtime) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = std::stoi(name);
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string argv0;
        std::getline(cmdline, argv0, '\0');
        std::vector<std::string> fields = statFields(pid);
        if (argv0 == "vexo-decoding-helper" && fields.size() > 1 && std::stoi(fields[1]) == runtime) return pid;
    }
    return -1;
}

// The values gdb prints for the calls, in order ("$1 = -1" ...).
std::vector<long> callsInside(pid_t pid, const std::vector<std::string>& commands) {
    std::vector<std::string> args = {"gdb", "-nx", "-batch", "-p", std::to_string(pid)};
    for (const std::string& command : commands) {
        args.push_back("-ex");
        args.push_back(command);
    }
    RunResult r = runProgram("/usr/bin/gdb", std::vector<std::string>(args.begin() + 1, args.end()));
    std::vector<long> values;
    std::regex value(R"(^\$\d+ = (-?\d+)$)");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, value)) values.push_back(std::stol(m[1]));
    }
    return values;
}

TEST(HelperSandbox, CodeInsideTheHelperCannotOpenConnectRunSignalOrReachATerminal) {
    if (!fs::exists("/usr/bin/gdb")) GTEST_SKIP() << "gdb is not installed";
    fs::path dir = testDirectory();
    writeFile(dir / "secret.txt", "the game's own file\n");
    writeFile(dir / "g.lua", "openwindow(16, 16, 32, '')\n"
                             "loadimage('" + (fixtures / "images" / "picture.png").string() + "')\n"
                             "io.open('ready', 'w'):close()\n"
                             "while not io.open('done') do wait(20) end\n");

    // The runtime runs on a terminal of its own: a pseudo-terminal it opens
    // as its controlling terminal in a new session.
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    std::string terminalName = ptsname(terminal);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, terminalName.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = vexoBinary, script = "g.lua";
    char* argv[] = {program.data(), script.data(), nullptr};
    pid_t runtime = -1;
    ASSERT_EQ(posix_spawn(&runtime, program.c_str(), &actions, &attributes, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(dir / "ready") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pid_t helper = helperOf(runtime);
    ASSERT_GT(helper, 0) << "no helper found";

    // The runtime has the terminal; the helper, in a session of its own, has none.
    // (fields: state, parent, group, session, terminal)
    EXPECT_NE(statField(runtime, 4), "0");
    EXPECT_EQ(statField(helper, 4), "0");
    EXPECT_EQ(statField(helper, 3), std::to_string(helper));

    // A TCP listener on this machine, and a process of the helper's user
    // (nobody, when the runtime runs as root).
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    pid_t victim = fork();
    if (victim == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
        for (;;) pause();
    }

    std::vector<long> got = callsInside(helper, {
        "call (int)getpid()",
        "call (int)open(\"/etc/passwd\", 0)",
        "call (int)open(\"" + (dir / "secret.txt").string() + "\", 0)",
        "call (int)open(\"/dev/tty\", 2)",
        "set $s = (int)socket(2, 1, 0)",
        "set $a = (char*)calloc(1, 16)",
        "set *(unsigned short*)$a = 2",
        "set *(unsigned short*)($a + 2) = " + std::to_string(address.sin_port),
        "set *(unsigned int*)($a + 4) = " + std::to_string(address.sin_addr.s_addr),
        "call (int)connect($s, $a, 16)",
        "call (int)execve(\"/bin/true\", 0, 0)",
        "call (int)kill(" + std::to_string(victim) + ", 0)",
    });
    writeFile(dir / "done", "");
    int status = 0;
    waitpid(runtime, &status, 0);
    kill(victim, SIGKILL);
    waitpid(victim, nullptr, 0);
    close(listener);
    close(terminal);

    ASSERT_EQ(got.size(), 7u) << "gdb could not call into the helper";
    EXPECT_EQ(got[0], helper) << "the calls ran elsewhere";
    int abi = landlockAbi();
    bool filter = prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0;
    std::string missing;
    auto expectRefused = [&](long value, bool offered, const std::string& what) {
        if (offered) EXPECT_EQ(value, -1) << what;
        else missing += " " + what;
    };
    expectRefused(got[1], abi >= 1, "open /etc/passwd (Landlock)");
    expectRefused(got[2], abi >= 1, "open the game's file (Landlock)");
    EXPECT_EQ(got[3], -1) << "open /dev/tty";
    expectRefused(got[4], filter || abi >= 4, "connect (seccomp or Landlock 4)");
    expectRefused(got[5], filter || abi >= 1, "execve");
    expectRefused(got[6], filter || abi >= 6, "kill");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!missing.empty()) GTEST_SKIP() << "this kernel lacks what stops:" << missing;
}

// On a kernel without Landlock or seccomp the runtime loads as before and
// says once that the helper is less confined; a sandbox step the kernel
// offers that fails makes the helper refuse every load.
TEST(HelperSandbox, WithoutLandlockOrSeccompLoadsWorkWithOneWarningAndAFailedStepRefusesThem) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", "openwindow(16, 16, 32, '')\n"
                             "print(imagewidth(loadimage('" + (fixtures / "images" / "picture.png").string() + "')))\n"
                             "print(imagewidth(loadimage('" + (fixtures / "images" / "picture.bmp").string() + "')))\n");
    const std::string loads = "16\n16\n";
    struct Case {
        const char* kernel;
        std::string out;
    };
    for (const Case& c : {Case{"no-landlock", "Warning: this kernel has no Landlock, the decoding helper is less confined.\n" + loads},
                          Case{"no-seccomp", "Warning: this kernel has no seccomp, the decoding helper is less confined.\n" + loads},
                          Case{"no-sandbox", "Warning: this kernel has no Landlock or seccomp, the decoding helper is less confined.\n" + loads},
                          Case{"landlock-fails", "Error: Can not open image.\n"}}) {
        RunResult r = runProgram(KERNEL_STAND_IN, {c.kernel, vexoBinary, "g.lua"}, inDirectory(dir));
        EXPECT_EQ(r.out, c.out) << c.kernel;
        EXPECT_EQ(r.err, "") << c.kernel;
        EXPECT_EQ(r.status, 0) << c.kernel;
    }
}

}  // namespace
}  // namespace vexo::test
