// Asks a top-level X window to close as a window manager's close button does:
// a WM_DELETE_WINDOW client message (ICCCM 4.2.8.1), sent only when the
// window lists that protocol in WM_PROTOCOLS. Debian 12's xdotool has no
// command for it.
// Usage: wm_close WINDOW_ID   (the display from DISPLAY)
// Exit status: 0 sent; 1 the window does not take the message; 2 bad use.
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  char* End = nullptr;
  errno = 0;
  const unsigned long Id = argc == 2 ? std::strtoul(argv[1], &End, 0) : 0;
  if (argc != 2 || *End != '\0' || errno != 0 || Id == 0) {
    std::fprintf(stderr, "usage: wm_close WINDOW_ID\n");
    return 2;
  }
  Display* Dpy = XOpenDisplay(nullptr);
  if (Dpy == nullptr) {
    std::fprintf(stderr, "wm_close: cannot open display\n");
    return 2;
  }
  const Window Win = Id;
  const Atom Protocols = XInternAtom(Dpy, "WM_PROTOCOLS", False);
  const Atom Delete = XInternAtom(Dpy, "WM_DELETE_WINDOW", False);
  Atom* List = nullptr;
  int Count = 0;
  bool Takes = false;
  if (XGetWMProtocols(Dpy, Win, &List, &Count) != 0) {
    for (int I = 0; I < Count; ++I) Takes = Takes || List[I] == Delete;
    XFree(List);
  }
  if (!Takes) {
    std::fprintf(stderr, "wm_close: window 0x%lx does not take WM_DELETE_WINDOW\n", Id);
    XCloseDisplay(Dpy);
    return 1;
  }
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Win;
  Event.xclient.message_type = Protocols;
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = static_cast<long>(Delete);
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(Dpy, Win, False, NoEventMask, &Event);
  XSync(Dpy, False);
  XCloseDisplay(Dpy);
  return 0;
}
