// Start-up benchmark: how long ProyectoTiranel takes until its window is on
// the screen and drawn, and how much memory it holds then, next to a floor
// program (a bare Qt Widgets window with the same controls, floor.cpp).
//
//   startup_bench --program PATH --floor PATH [--runs N] [--warmups N]
//                 [--settle MS] [--snapshots DIR] [--each]
//
// One Xvfb is started for the whole run (1280x1024x24, no window manager) and
// both programs are started in it in turn, interleaved and in alternating
// order, so that a slow moment of the machine costs both the same. Nothing in
// the programs is instrumented; everything is seen from outside, and the
// floor is measured exactly like the program:
//
// - Mapped: the time from just before the program is spawned until the
//   listener reads the MapNotify of its first top-level window (it selects
//   SubstructureNotify on the root window; without a window manager a
//   top-level window is a child of the root).
// - First paint: Qt draws into a client-side image and copies it into the
//   window with (SHM) PutImage requests, which raise no Expose. The listener
//   therefore creates an XDamage object (raw rectangles) on every top-level
//   window as soon as the window is created. Qt's windows have no background,
//   so all damage is the program's own drawing. Once the damaged rectangles,
//   added up since the map, cover the whole window, the listener copies the
//   window's pixels at each further damage report. The first paint is done
//   at the first of these reports whose copy already shows what the window
//   shows when the memory is read (at most 1% of the pixels differ, for the
//   blinking caret): Qt now and then copies a not yet drawn, black image
//   into a new window before its first real paint, and that must not count.
// - Memory: VmRSS (resident) and VmHWM (peak resident) from /proc/PID/status
//   `--settle` milliseconds after the window was mapped (1000 by default),
//   with RssAnon and RssFile to show what the resident memory is made of.
// - Processor time: user and system time of all the program's threads over
//   the whole run (start-up and the settling time, from wait4), which a busy
//   machine disturbs far less than the elapsed times.
//
// Both programs get this process's environment with DISPLAY pointing at the
// Xvfb, QT_QPA_PLATFORM=xcb and DBUS_SESSION_BUS_ADDRESS=disabled: without a
// session bus, the first Qt program on a new display would start one through
// dbus-launch (tens of milliseconds, once) and leave it running.
//
// The benchmark raises its priority (nice -10) when it may, so that other work
// on the machine disturbs the times less; Xvfb and the programs inherit it.
//
// The program is then ended with SIGTERM, and the listener waits for its
// window to be destroyed before the next start. Each figure is given as
// minimum, median and maximum of the measured runs, with the ratio of the
// medians program / floor and whether it meets the project's aim of at most
// 1.15 for the mapped window, the first paint and the resident memory, and
// with the median of the program / floor ratios of the runs of each round.
// `--each` prints every run as well; `--snapshots DIR` writes the first
// paint of each program's first (warm-up) run as PPM files, to check the
// method by eye.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTarget = 1.15;
constexpr double kSettledShare = 0.01;
constexpr int kRaisedNice = -10;
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kExitTimeout = std::chrono::seconds(5);

[[noreturn]] void Fail(const std::string &message) {
  std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
  std::exit(1);
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct Options {
  std::string program;
  std::string floor;
  int runs = 15;
  int warmups = 3;
  int settleMs = 1000;
  std::string snapshots;
  bool each = false;
};

Options ParseOptions(int argc, char **argv) {
  Options options;
  const auto number = [](const char *text, int least) {
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < least || value > 100000)
      Fail(std::string("not a usable number: ") + text);
    return static_cast<int>(value);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
    const auto takeValue = [&] {
      if (!value)
        Fail(std::string(arg) + " needs a value");
      ++i;
      return value;
    };
    if (arg == "--program")
      options.program = takeValue();
    else if (arg == "--floor")
      options.floor = takeValue();
    else if (arg == "--runs")
      options.runs = number(takeValue(), 1);
    else if (arg == "--warmups")
      options.warmups = number(takeValue(), 0);
    else if (arg == "--settle")
      options.settleMs = number(takeValue(), 100);
    else if (arg == "--snapshots")
      options.snapshots = takeValue();
    else if (arg == "--each")
      options.each = true;
    else
      Fail("usage: startup_bench --program PATH --floor PATH [--runs N] "
           "[--warmups N] [--settle MS] [--snapshots DIR] [--each]");
  }
  if (options.program.empty() || options.floor.empty())
    Fail("--program and --floor are both needed");
  return options;
}

// Xvfb on a display number of its own choice (-displayfd); it ends with this
// process even if this one is killed.
struct XServer {
  pid_t pid = -1;
  std::string display;
};

XServer StartXvfb() {
  int ready[2];
  if (pipe(ready) != 0)
    Fail("pipe failed");
  const pid_t pid = fork();
  if (pid < 0)
    Fail("fork failed");
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(ready[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
           "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char *>(nullptr));
    std::_Exit(127);
  }
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    char buffer[32];
    if (poll(&wait, 1, 10000) <= 0)
      Fail("Xvfb did not start (is it installed?)");
    const ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got <= 0)
      Fail("Xvfb did not start (is it installed?)");
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(ready[0]);
  return {pid, ":" + number.substr(0, number.find('\n'))};
}

int IgnoreXErrors(Display *, XErrorEvent *) {
  // A window can be gone before its damage object is created.
  return 0;
}

struct Run {
  double mappedMs = 0;
  double paintedMs = 0;
  double cpuMs = 0;
  double residentMiB = 0;
  double peakMiB = 0;
  double anonymousMiB = 0;
  double fileMiB = 0;
};

std::string ReadFile(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<double> StatusMiB(const std::string &status,
                                std::string_view field) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(field, 0) == 0 && line.size() > field.size() &&
        line[field.size()] == ':')
      return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
  }
  return std::nullopt;
}

// The window's pixels, 0xRRGGBB, row after row.
using Pixels = std::vector<std::uint32_t>;

struct Frame {
  Clock::time_point at;
  Pixels pixels;
};

class Listener {
public:
  Listener(const std::string &display, const std::string &snapshots)
      : snapshots_(snapshots) {
    x_ = XOpenDisplay(display.c_str());
    if (!x_)
      Fail("cannot open display " + display);
    XSetErrorHandler(IgnoreXErrors);
    int error = 0;
    if (!XDamageQueryExtension(x_, &damageEvent_, &error))
      Fail("the X server has no DAMAGE extension");
    root_ = DefaultRootWindow(x_);
    XSelectInput(x_, root_, SubstructureNotifyMask);
    // The pointer rests in a corner, away from both windows: a pointer over
    // an entry field would make a program load the text cursor.
    XWarpPointer(x_, 0, root_, 0, 0, 0, 0,
                 DisplayWidth(x_, DefaultScreen(x_)) - 1,
                 DisplayHeight(x_, DefaultScreen(x_)) - 1);
    XSync(x_, False);
    for (char **variable = environ; *variable; ++variable) {
      const std::string_view text = *variable;
      if (text.rfind("DISPLAY=", 0) != 0 &&
          text.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
          text.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
          text.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0)
        environment_.emplace_back(text);
    }
    environment_.push_back("DISPLAY=" + display);
    environment_.emplace_back("QT_QPA_PLATFORM=xcb");
    environment_.emplace_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
  }

  ~Listener() { XCloseDisplay(x_); }

  Listener(const Listener &) = delete;
  Listener &operator=(const Listener &) = delete;

  // `snapshot`: a file name for the first paint, or empty.
  Run Measure(const std::string &path, int settleMs,
              const std::string &snapshot) {
    Drain();
    windows_.clear();
    mapped_ = 0;
    covered_.clear();
    uncovered_ = 0;
    mappedAt_.reset();
    frames_.clear();

    std::vector<char *> env;
    for (std::string &variable : environment_)
      env.push_back(variable.data());
    env.push_back(nullptr);
    std::string program = path;
    char *argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
      Fail("cannot start " + path + ": " + std::strerror(spawned));

    const auto shown = [&] { return !frames_.empty(); };
    Pump(start + kStartTimeout, shown, pid);
    if (frames_.empty())
      Fail(path + " showed no complete window within 20 s");
    Pump(
        *mappedAt_ + std::chrono::milliseconds(settleMs), [] { return false; },
        pid);

    Run run;
    const std::string status =
        ReadFile("/proc/" + std::to_string(pid) + "/status");
    const Pixels settled = Grab();

    run.mappedMs = Milliseconds(*mappedAt_ - start);
    const Frame &painted = FirstSettledFrame(settled);
    run.paintedMs = Milliseconds(painted.at - start);
    if (!snapshot.empty())
      WritePpm(painted.pixels, snapshot);
    const auto field = [&](std::string_view key) {
      const std::optional<double> value = StatusMiB(status, key);
      if (!value)
        Fail("no " + std::string(key) + " in /proc/PID/status of " + path);
      return *value;
    };
    run.residentMiB = field("VmRSS");
    run.peakMiB = field("VmHWM");
    run.anonymousMiB = field("RssAnon");
    run.fileMiB = field("RssFile");

    kill(pid, SIGTERM);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    const auto ms = [](const timeval &time) {
      return static_cast<double>(time.tv_sec) * 1e3 +
             static_cast<double>(time.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    destroyed_ = false;
    const auto gone = [&] { return destroyed_; };
    Pump(Clock::now() + kExitTimeout, gone, -1);
    return run;
  }

private:
  void Drain() {
    XSync(x_, False);
    while (XPending(x_)) {
      XEvent event;
      XNextEvent(x_, &event);
    }
  }

  // Handles events until `done` or `deadline`; fails if `pid` ends first.
  template <typename Done>
  void Pump(Clock::time_point deadline, Done done, pid_t pid) {
    const int fd = ConnectionNumber(x_);
    while (!done()) {
      while (XPending(x_) && !done()) {
        XEvent event;
        XNextEvent(x_, &event);
        Handle(event);
      }
      const auto left = deadline - Clock::now();
      if (done() || left <= Clock::duration::zero())
        return;
      if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid)
        Fail("the program ended during its start-up");
      pollfd wait{fd, POLLIN, 0};
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
      poll(&wait, 1, static_cast<int>(std::min<long long>(ms.count(), 100)));
    }
  }

  void Handle(const XEvent &event) {
    const Clock::time_point now = Clock::now();
    if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
      const Window window = event.xcreatewindow.window;
      windows_.insert(window);
      XDamageCreate(x_, window, XDamageReportRawRectangles);
      XFlush(x_);
    } else if (event.type == MapNotify && event.xmap.event == root_ &&
               !event.xmap.override_redirect && mapped_ == 0 &&
               windows_.count(event.xmap.window)) {
      mappedAt_ = now;
      mapped_ = event.xmap.window;
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(x_, mapped_, &attributes))
        Fail("the mapped window vanished");
      width_ = attributes.width;
      height_ = attributes.height;
      covered_.assign(static_cast<std::size_t>(width_ * height_), 0);
      uncovered_ = static_cast<long>(covered_.size());
    } else if (event.type == damageEvent_ + XDamageNotify) {
      const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
      if (mapped_ == 0 || damage.drawable != mapped_)
        return;
      if (uncovered_ > 0)
        Cover(damage.area);
      if (uncovered_ == 0)
        frames_.push_back({now, Grab()});
    } else if (event.type == DestroyNotify &&
               event.xdestroywindow.window == mapped_) {
      destroyed_ = true;
    }
  }

  void Cover(const XRectangle &area) {
    const int left = std::max(0, static_cast<int>(area.x));
    const int top = std::max(0, static_cast<int>(area.y));
    const int right = std::min(width_, area.x + area.width);
    const int bottom = std::min(height_, area.y + area.height);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        auto &pixel = covered_[static_cast<std::size_t>(y * width_ + x)];
        uncovered_ -= pixel == 0;
        pixel = 1;
      }
    }
  }

  Pixels Grab() {
    Pixels pixels;
    XImage *image =
        XGetImage(x_, mapped_, 0, 0, static_cast<unsigned>(width_),
                  static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!image)
      return pixels;
    pixels.reserve(static_cast<std::size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x)
        pixels.push_back(
            static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
    }
    XDestroyImage(image);
    return pixels;
  }

  const Frame &FirstSettledFrame(const Pixels &settled) const {
    const auto allowed =
        static_cast<long>(kSettledShare * static_cast<double>(settled.size()));
    for (const Frame &frame : frames_) {
      if (frame.pixels.size() != settled.size())
        continue;
      long differ = 0;
      for (std::size_t i = 0; i < settled.size(); ++i)
        differ += frame.pixels[i] != settled[i];
      if (differ <= allowed)
        return frame;
    }
    // The window changed after its last reported damage: count the last one.
    return frames_.back();
  }

  void WritePpm(const Pixels &pixels, const std::string &name) const {
    if (snapshots_.empty() || pixels.empty())
      return;
    const std::string path = snapshots_ + "/" + name + ".ppm";
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width_ << ' ' << height_ << "\n255\n";
    for (const std::uint32_t pixel : pixels) {
      const char rgb[] = {static_cast<char>((pixel >> 16) & 0xff),
                          static_cast<char>((pixel >> 8) & 0xff),
                          static_cast<char>(pixel & 0xff)};
      out.write(rgb, 3);
    }
    std::fprintf(stderr, "startup_bench: first paint of %s in %s\n",
                 name.c_str(), path.c_str());
  }

  Display *x_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
  std::vector<std::string> environment_;
  std::string snapshots_;
  std::set<Window> windows_;
  Window mapped_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> covered_;
  long uncovered_ = 0;
  std::optional<Clock::time_point> mappedAt_;
  std::vector<Frame> frames_;
  bool destroyed_ = false;
};

struct Summary {
  double min = 0;
  double median = 0;
  double max = 0;
};

Summary Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median =
      n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

void Report(const Options &options, bool raised, const std::vector<Run> &floor,
            const std::vector<Run> &program) {
  std::printf("\nStart-up of %s\nagainst the Qt Widgets floor %s:\n"
              "%d runs each, interleaved, after %d warm-ups each; Xvfb "
              "1280x1024x24, no window manager, no session bus, %s "
              "priority;\nmemory read %d ms after the window was mapped, "
              "processor time until then.\n\n",
              options.program.c_str(), options.floor.c_str(), options.runs,
              options.warmups, raised ? "raised" : "normal", options.settleMs);
  std::printf("%-20s %-25s %-25s %-6s %s\n", "", "floor min/median/max",
              "program min/median/max", "ratio", "paired");
  const auto row = [&](const char *label, double Run::*field, bool target) {
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> paired;
    for (std::size_t i = 0; i < floor.size(); ++i) {
      a.push_back(floor[i].*field);
      b.push_back(program[i].*field);
      paired.push_back(program[i].*field / floor[i].*field);
    }
    const Summary f = Summarize(a);
    const Summary p = Summarize(b);
    const double ratio = p.median / f.median;
    std::printf("%-20s %7.2f %7.2f %7.2f   %7.2f %7.2f %7.2f   %5.3f  %5.3f",
                label, f.min, f.median, f.max, p.min, p.median, p.max, ratio,
                Summarize(paired).median);
    if (target)
      std::printf("  %s", ratio <= kTarget ? "meets <= 1.15" : "OVER 1.15");
    std::printf("\n");
  };
  row("mapped [ms]", &Run::mappedMs, true);
  row("first paint [ms]", &Run::paintedMs, true);
  row("resident [MiB]", &Run::residentMiB, true);
  row("peak resident [MiB]", &Run::peakMiB, false);
  row("  anonymous [MiB]", &Run::anonymousMiB, false);
  row("  file-backed [MiB]", &Run::fileMiB, false);
  row("processor time [ms]", &Run::cpuMs, false);
  std::printf("\nratio: the program's median / the floor's median (the "
              "figure the aims are\nchecked on); paired: the median of the "
              "ratios of the two runs of each round,\nwhich a load that "
              "changes slowly disturbs less. Times from just before the\n"
              "program is started.\n");
}

} // namespace

int main(int argc, char **argv) {
  const Options options = ParseOptions(argc, argv);
  for (const std::string &path : {options.program, options.floor}) {
    if (access(path.c_str(), X_OK) != 0)
      Fail("not an executable: " + path);
  }
  // Other work on the machine disturbs the times less at a raised priority,
  // which Xvfb and both programs inherit; without the right to it, the
  // benchmark runs at the normal one.
  const bool raised = setpriority(PRIO_PROCESS, 0, kRaisedNice) == 0;
  const XServer server = StartXvfb();
  std::vector<Run> program;
  std::vector<Run> floor;
  {
    Listener listener(server.display, options.snapshots);
    for (int round = 0; round < options.warmups + options.runs; ++round) {
      const bool measured = round >= options.warmups;
      const bool programFirst = round % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        const bool isProgram = (turn == 0) == programFirst;
        const Run run = listener.Measure(
            isProgram ? options.program : options.floor, options.settleMs,
            round == 0 ? (isProgram ? "program" : "floor") : "");
        if (options.each)
          std::printf("%-7s %-7s mapped %7.2f ms  painted %7.2f ms  "
                      "cpu %7.2f ms  resident %6.2f MiB  peak %6.2f MiB\n",
                      measured ? "run" : "warm-up",
                      isProgram ? "program" : "floor", run.mappedMs,
                      run.paintedMs, run.cpuMs, run.residentMiB, run.peakMiB);
        if (measured)
          (isProgram ? program : floor).push_back(run);
      }
    }
  }
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  Report(options, raised, floor, program);
  return 0;
}
