// A small X client of the hack's end-to-end cases and benchmarks: a plain window for the hack to draw
// into, as a host program would give it one, and a watch for the first lit pixel on the screen.
//   xprobe window WIDTHxHEIGHT   maps a window of that size at 0, 0, prints its id and keeps it
//                                until SIGTERM or SIGINT
//   xprobe lit TIMEOUT_MS        waits until a pixel of the root window is not black and prints
//                                the moment, in nanoseconds of the real-time clock; 1 on time-out
//   xprobe boxes WxH+X+Y COUNT INTERVAL_MS
//                                COUNT times, INTERVAL_MS apart, the box around the lit pixels of
//                                that part of the screen: "WIDTH HEIGHT LEFT TOP LIT" a line, the
//                                box within the part, LIT the fraction of its pixels that are lit
//                                ("0 0 0 0 0" when none is)
// A screenshot through xwd and ImageMagick takes a second on a loaded machine; this takes
// milliseconds, so that a case can look often enough to see what moves.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

// Mesa's first frame is never this dark, and Xvfb's black root is exactly 0.
constexpr unsigned LitThreshold = 24;
// A pixel of a box is lit as ImageMagick's -fuzz 8% against black takes it, as the Windows cases
// judge their screenshots: its distance from black, the root mean square of its channels, above
// 8 % of full scale.
constexpr double BoxFuzz = 0.08 * 255.0;
constexpr useconds_t PollMicroseconds = 2000;
// Reading every fourth pixel of every fourth row finds any glyph, and costs a sixteenth.
constexpr int SampleStep = 4;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

long long NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int ShowWindow(Display* display, const char* size) {
  unsigned width = 0;
  unsigned height = 0;
  if (std::sscanf(size, "%ux%u", &width, &height) != 2 || width == 0 || height == 0) {
    std::fprintf(stderr, "xprobe: bad size '%s'\n", size);
    return 2;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  XStoreName(display, window, "xprobe");
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent event{}; event.type != MapNotify;) XNextEvent(display, &event);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  while (!stopRequested) {
    while (XPending(display) > 0) {
      XEvent event{};
      XNextEvent(display, &event);
    }
    usleep(20000);
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}

bool AnyLit(XImage* image) {
  for (int y = 0; y < image->height; y += SampleStep) {
    for (int x = 0; x < image->width; x += SampleStep) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned red = (pixel >> 16) & 0xff;
      const unsigned green = (pixel >> 8) & 0xff;
      const unsigned blue = pixel & 0xff;
      if (red > LitThreshold || green > LitThreshold || blue > LitThreshold) return true;
    }
  }
  return false;
}

struct Region {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

bool FuzzLit(unsigned long pixel) {
  const double red = static_cast<double>((pixel >> 16) & 0xff);
  const double green = static_cast<double>((pixel >> 8) & 0xff);
  const double blue = static_cast<double>(pixel & 0xff);
  return red * red + green * green + blue * blue > 3.0 * BoxFuzz * BoxFuzz;
}

void PrintBox(XImage* image) {
  int minX = image->width;
  int minY = image->height;
  int maxX = -1;
  int maxY = -1;
  long lit = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (!FuzzLit(XGetPixel(image, x, y))) continue;
      ++lit;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  if (lit == 0) {
    std::printf("0 0 0 0 0\n");
  } else {
    std::printf("%d %d %d %d %.6f\n", maxX - minX + 1, maxY - minY + 1, minX, minY,
                static_cast<double>(lit) / (static_cast<double>(image->width) * image->height));
  }
  std::fflush(stdout);
}

int PrintBoxes(Display* display, const char* geometry, const char* count, const char* interval) {
  Region region;
  if (std::sscanf(geometry, "%dx%d+%d+%d", &region.width, &region.height, &region.left, &region.top) != 4 ||
      region.width <= 0 || region.height <= 0) {
    std::fprintf(stderr, "xprobe: bad region '%s'\n", geometry);
    return 2;
  }
  const int samples = std::atoi(count);
  const useconds_t pause = static_cast<useconds_t>(std::atoi(interval)) * 1000;
  const Window root = DefaultRootWindow(display);
  for (int i = 0; i < samples; ++i) {
    if (i > 0) usleep(pause);
    XImage* image = XGetImage(display, root, region.left, region.top, static_cast<unsigned>(region.width),
                              static_cast<unsigned>(region.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
      std::fprintf(stderr, "xprobe: cannot read the region '%s' of the screen\n", geometry);
      return 1;
    }
    PrintBox(image);
    XDestroyImage(image);
  }
  return 0;
}

int WatchLit(Display* display, const char* timeout) {
  const long long limit = NowNanoseconds() + std::atoll(timeout) * 1000000LL;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  while (NowNanoseconds() < limit) {
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    const bool lit = image != nullptr && AnyLit(image);
    if (image != nullptr) XDestroyImage(image);
    if (lit) {
      std::printf("%lld\n", NowNanoseconds());
      return 0;
    }
    usleep(PollMicroseconds);
  }
  std::fprintf(stderr, "xprobe: nothing lit within %s ms\n", timeout);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: xprobe window WIDTHxHEIGHT | lit TIMEOUT_MS | boxes WxH+X+Y COUNT INTERVAL_MS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xprobe: cannot open the display\n");
    return 2;
  }
  if (std::strcmp(argv[1], "window") == 0) return ShowWindow(display, argv[2]);
  if (std::strcmp(argv[1], "lit") == 0) return WatchLit(display, argv[2]);
  if (std::strcmp(argv[1], "boxes") == 0 && argc == 5) return PrintBoxes(display, argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "xprobe: unknown command '%s'\n", argv[1]);
  return 2;
}
