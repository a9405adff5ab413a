#!/usr/bin/python3
"""Asks a top-level X window to close as a window manager's close button does:
a WM_DELETE_WINDOW client message (ICCCM 4.2.8.1), sent only when the window
lists that protocol in WM_PROTOCOLS. Debian 12's xdotool has no command for it.

Usage: wm_close.py WINDOW_ID   (the display from DISPLAY)
Exit status: 0 sent; 1 the window does not take the message; 2 bad use.
"""
import ctypes
import sys

try:
    window = int(sys.argv[1], 0) if len(sys.argv) == 2 else 0
except ValueError:
    window = 0
if window <= 0:
    print("usage: wm_close.py WINDOW_ID", file=sys.stderr)
    sys.exit(2)

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_int)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]  # an XEvent is 24 longs


display = x11.XOpenDisplay(None)
if not display:
    print("wm_close.py: cannot open display", file=sys.stderr)
    sys.exit(2)
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
listed = ctypes.POINTER(ctypes.c_ulong)()
count = ctypes.c_int(0)
takes = False
if x11.XGetWMProtocols(display, window, ctypes.byref(listed), ctypes.byref(count)):
    takes = any(listed[i] == delete for i in range(count.value))
    x11.XFree(listed)
if not takes:
    print(f"wm_close.py: window {window:#x} does not take WM_DELETE_WINDOW", file=sys.stderr)
    x11.XCloseDisplay(display)
    sys.exit(1)
event = ClientMessage(type=33, window=window, format=32,  # 33: ClientMessage
                      message_type=protocols)
event.data[0] = delete
event.data[1] = 0  # CurrentTime
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XSync(display, 0)
x11.XCloseDisplay(display)
