// Times what the pupil waits for, from the X server's side:
//   measure start PROGRAM...      ms from exec until the program's first window is mapped, the
//                                 ms of processor time all its threads had used by then, and
//                                 its pid
//   measure verdict X Y COUNT     ms from a real click at X,Y until a new window is mapped,
//                                 COUNT times; each new window is then closed with Return
// Run on a display with no window manager, so that the windows mapped are the program's own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Window waitFor(Display* display, int type)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == type && type == MapNotify)
            return event.xmap.window;
        if (event.type == type && type == UnmapNotify)
            return event.xunmap.window;
    }
}

// The processor time of all the process's threads, which other work on a busy machine changes
// far less than the time on the clock.
double cpuMs(pid_t process)
{
    const std::string folder = "/proc/" + std::to_string(process) + "/task/";
    DIR* tasks = opendir(folder.c_str());
    if (!tasks)
        return -1;
    unsigned long long ns = 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        const std::string path = folder + task->d_name + "/schedstat";
        if (FILE* stat = std::fopen(path.c_str(), "r")) {
            unsigned long long running = 0;
            if (std::fscanf(stat, "%llu", &running) == 1)
                ns += running;
            std::fclose(stat);
        }
    }
    closedir(tasks);
    return static_cast<double>(ns) / 1e6;
}

int start(Display* display, char** argv)
{
    const auto begin = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program outlives this timer: it must not hold the pipe the caller reads.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    waitFor(display, MapNotify);
    const double elapsed = msSince(begin);
    std::printf("%.2f %.2f %d\n", elapsed, cpuMs(child), child);
    return 0;
}

int verdict(Display* display, int x, int y, int count)
{
    for (int i = 0; i < count; ++i) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        usleep(50000);
        const auto begin = Clock::now();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        const Window box = waitFor(display, MapNotify);
        std::printf("%.2f\n", msSince(begin));
        std::fflush(stdout);
        usleep(100000);
        XSetInputFocus(display, box, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        usleep(50000);
        const KeyCode enter = XKeysymToKeycode(display, XK_Return);
        XTestFakeKeyEvent(display, enter, True, CurrentTime);
        XTestFakeKeyEvent(display, enter, False, CurrentTime);
        XFlush(display);
        waitFor(display, UnmapNotify);
        usleep(100000);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display || argc < 3) {
        std::fprintf(stderr, "usage: measure start PROGRAM... | verdict X Y COUNT\n");
        return 2;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    if (std::strcmp(argv[1], "start") == 0)
        return start(display, argv + 2);
    if (std::strcmp(argv[1], "verdict") == 0 && argc == 5)
        return verdict(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    return 2;
}
