/* x_frames: counts the frames a program shows in an X window, and the CPU time that
 * program spends meanwhile, over a fixed wall-clock interval.
 *
 *   x_frames WINDOW_ID PID SECONDS
 *
 * prints one line:
 *   frames=N puts=P wall=T cpu=C width=W height=H ended=E
 *
 * It watches the window through the X DAMAGE extension, so it needs nothing from the
 * program: a GL program on Mesa's software renderer (as under Xvfb) puts each finished
 * frame into its window as an image, and every such put is reported here with the area it
 * covered. `frames` is the damaged area over the window's area (a frame that repaints the
 * whole window counts 1, however many requests it is sent in); `puts` counts the requests.
 * `cpu` is user+system time of PID (all its threads, from /proc/PID/stat) over the same
 * interval as the frames. When the window goes away or the process ends first, the counts
 * so far are printed with ended=1 (wall and cpu up to the last look). Build: cc -O2 -o x_frames x_frames.c -lX11 -lXdamage -lXfixes
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

/* utime + stime of a process, in seconds; negative when it cannot be read. */
static double CpuSeconds(long pid) {
  char path[64], buf[4096];
  snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  /* The command name (field 2) may hold spaces: fields are counted after its ')'. */
  char* p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long utime = 0, stime = 0;
  /* After ')': state(3) ppid(4) ... utime is field 14, stime field 15. */
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return -1;
  return (double)(utime + stime) / (double)sysconf(_SC_CLK_TCK);
}

static int IgnoreXError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: x_frames WINDOW_ID PID SECONDS\n");
    return 2;
  }
  Window window = (Window)strtoul(argv[1], NULL, 0);
  long pid = strtol(argv[2], NULL, 10);
  double seconds = atof(argv[3]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x_frames: cannot open the display\n");
    return 1;
  }
  int eventBase = 0, errorBase = 0;
  if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
    fprintf(stderr, "x_frames: the X server has no DAMAGE extension\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    fprintf(stderr, "x_frames: no window %s\n", argv[1]);
    return 1;
  }
  const double area = (double)attributes.width * attributes.height;
  XSetErrorHandler(IgnoreXError);
  XSelectInput(display, window, StructureNotifyMask);
  Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
  XSync(display, False);

  double cpu0 = CpuSeconds(pid);
  if (cpu0 < 0) {
    fprintf(stderr, "x_frames: no process %ld\n", pid);
    return 1;
  }
  const double start = Now();
  const double end = start + seconds;
  double damaged = 0;
  long puts = 0;
  int ended = 0;
  double wall = 0, cpu1 = cpu0;
  while (!ended) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == DestroyNotify || event.type == UnmapNotify) ended = 1;
      if (event.type == eventBase + XDamageNotify) {
        XDamageNotifyEvent* d = (XDamageNotifyEvent*)&event;
        damaged += (double)d->area.width * d->area.height;
        if (!d->more) ++puts;
      }
    }
    /* Looks at the process at least every 50 ms, so its CPU time is known until it ends. */
    const double now = Now();
    const double cpu = CpuSeconds(pid);
    if (cpu < 0) {
      ended = 1;
      break;
    }
    cpu1 = cpu;
    wall = now - start;
    if (ended || now >= end) break;
    double left = end - now;
    if (left > 0.05) left = 0.05;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    if (poll(&fd, 1, (int)(left * 1000) + 1) < 0 && errno != EINTR) break;
  }
  if (!ended) XDamageDestroy(display, damage);
  XCloseDisplay(display);
  printf("frames=%.1f puts=%ld wall=%.3f cpu=%.3f width=%d height=%d ended=%d\n", damaged / area, puts, wall,
         cpu1 - cpu0, attributes.width, attributes.height, ended);
  return 0;
}
