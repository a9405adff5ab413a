"""A hostile AT-SPI client: any local program may call the calendar's
accessibility objects with any method and any arguments. This one does,
over raw D-Bus, and checks after each call that koyomi is still alive and
answering.

Run by koyomi_atspi_test.sh (a private X server and accessibility bus);
needs Debian's /usr/bin/python3 (python3-gi).

  --cases            impossible questions with known answers: cells that do
                     not exist, points at INT_MIN, actions past the last
  --seed N           random methods with random arguments (and argument
  --seconds S        lists of the wrong length) on random objects for S
                     seconds; N replays a run (0: a new seed, printed);
                     --trace prints each call before making it
"""

import argparse
import random
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INT_MIN, INT_MAX = -2**31, 2**31 - 1
UINT_MAX = 2**32 - 1
ROOT = "/org/a11y/atspi/accessible/root"
NULL_PATH = "/org/a11y/atspi/null"
ATSPI = "org.a11y.atspi."
CALL_TIMEOUT_MS = 5000

failures = []


def check(condition, message):
    print(("ok: " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)
    return condition


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                CALL_TIMEOUT_MS, None).unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


class Client:
    def __init__(self, bus):
        self.bus = bus
        self.app = None  # koyomi's unique bus name

    def call(self, path, interface, method, signature="", args=(), name=None):
        """The reply's values; raises GLib.Error for a D-Bus error."""
        parameters = GLib.Variant("(" + signature + ")", tuple(args)) if signature else None
        reply = self.bus.call_sync(name or self.app, path, interface, method, parameters, None,
                                   Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
        return reply.unpack() if reply is not None else ()

    def get(self, path, interface, prop):
        return self.call(path, "org.freedesktop.DBus.Properties", "Get", "ss",
                         (ATSPI + interface, prop))[0]

    def find_app(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            registry = "org.a11y.atspi.Registry"
            for name, path in self.call(ROOT, ATSPI + "Accessible", "GetChildren",
                                        name=registry)[0]:
                try:
                    if self.call(path, "org.freedesktop.DBus.Properties", "Get", "ss",
                                 (ATSPI + "Accessible", "Name"), name=name)[0] == "koyomi":
                        self.app = name
                        return True
                except GLib.Error:
                    pass
            time.sleep(0.1)
        return False

    def alive(self):
        """koyomi answers a plain question within the timeout."""
        try:
            self.get(ROOT, "Accessible", "Name")
            return True
        except GLib.Error:
            return False

    def tree(self, path=ROOT, depth=0):
        """Every object path under path, depth first."""
        paths = [path]
        if depth > 8:
            return paths
        try:
            children = self.call(path, ATSPI + "Accessible", "GetChildren")[0]
        except GLib.Error:
            return paths
        for _, child in children:
            if child != NULL_PATH:
                paths += self.tree(child, depth + 1)
        return paths

    def role(self, path):
        return self.call(path, ATSPI + "Accessible", "GetRoleName")[0]


def find_table(client):
    """The calendar: the object offering the Table interface."""
    for path in client.tree():
        try:
            if ATSPI + "Table" in client.call(path, ATSPI + "Accessible", "GetInterfaces")[0]:
                return path
        except GLib.Error:
            pass
    return None


# ---- impossible questions with known answers

def cases(client):
    table = find_table(client)
    if not check(table is not None, "the calendar offers a table"):
        return
    rows = client.get(table, "Table", "NRows")
    columns = client.get(table, "Table", "NColumns")
    print(f"  table {table}: {rows} x {columns}")
    # (method, signature, arguments, expected reply or None for any answer,
    #  including a D-Bus error). A cell that does not exist is no cell: not
    # selected, no extent, no index.
    no_extents = (False, -1, -1, -1, -1, False)
    questions = [
        ("IsSelected", "ii", (-1, -1), (False,)),
        ("IsSelected", "ii", (100, 100), (False,)),
        ("IsSelected", "ii", (rows, 0), (False,)),
        ("IsSelected", "ii", (INT_MIN, INT_MAX), (False,)),
        ("GetRowExtentAt", "ii", (-1, -1), (0,)),
        ("GetColumnExtentAt", "ii", (-1, -1), (0,)),
        ("GetRowExtentAt", "ii", (0, columns), (0,)),
        ("GetColumnExtentAt", "ii", (INT_MAX, INT_MAX), (0,)),
        ("GetRowColumnExtentsAtIndex", "i", (-1,), no_extents),
        ("GetRowColumnExtentsAtIndex", "i", (rows * columns,), no_extents),
        ("GetRowColumnExtentsAtIndex", "i", (INT_MIN,), no_extents),
        # Cells that exist are answered as before: 30 March 2021, selected,
        # is cell 30 of the grid from 28 February, row 4, column 2.
        ("IsSelected", "ii", (4, 2), (True,)),
        ("IsSelected", "ii", (4, 1), (False,)),
        ("GetRowExtentAt", "ii", (4, 2), (1,)),
        ("GetRowColumnExtentsAtIndex", "i", (30,), (True, 4, 2, 1, 1, True)),
        # Arguments missing or of another type.
        ("IsSelected", "i", (4,), None),
        ("GetRowColumnExtentsAtIndex", "", (), None),
        ("GetRowExtentAt", "ss", ("4", "2"), None),
        ("GetRowHeader", "i", (-1,), None),
        ("GetRowHeader", "i", (INT_MAX,), None),
        ("GetColumnHeader", "i", (-1,), None),
        ("GetAccessibleAt", "ii", (-1, -1), None),
        ("GetAccessibleAt", "ii", (rows, columns), None),
        ("GetIndexAt", "ii", (100, 100), None),
        ("GetRowAtIndex", "i", (-1,), None),
        ("GetColumnAtIndex", "i", (INT_MAX,), None),
        ("IsRowSelected", "i", (INT_MIN,), None),
        ("AddRowSelection", "i", (-1,), None),
        ("RemoveColumnSelection", "i", (INT_MAX,), None),
    ]
    for method, signature, args, expected in questions:
        try:
            reply = client.call(table, ATSPI + "Table", method, signature, args)
        except GLib.Error as error:
            reply = error
        what = f"{method}{args} -> {reply!r}"
        if not check(client.alive(), f"alive after {what}"):
            return
        if expected is not None:
            check(reply == expected, f"{method}{args} answers {expected!r}")

    # Any point, INT_MIN included, is answered (nothing there).
    for point in ((INT_MIN, INT_MIN), (INT_MAX, INT_MAX), (INT_MIN, 0), (-1, -1)):
        for coords in (0, 1):  # screen, window
            try:
                reply = client.call(table, ATSPI + "Component", "GetAccessibleAtPoint", "iiu",
                                    (*point, coords))
            except GLib.Error as error:
                reply = error
            if not check(client.alive(), f"alive after GetAccessibleAtPoint{point}"):
                return
            check(isinstance(reply, tuple) and reply[0][1] == NULL_PATH,
                  f"nothing at {point}: {reply!r}")

    # Children and actions past the last, on every object.
    for path in client.tree():
        for index in (-1, 1000, INT_MIN, INT_MAX):
            try:
                client.call(path, ATSPI + "Accessible", "GetChildAtIndex", "i", (index,))
            except GLib.Error:
                pass
        if not check(client.alive(), f"alive after children past the last of {path}"):
            return
    for path in client.tree():
        for index in (-1, 1, INT_MAX):
            for method in ("DoAction", "GetName", "GetDescription", "GetKeyBinding"):
                try:
                    client.call(path, ATSPI + "Action", method, "i", (index,))
                except GLib.Error:
                    pass
        if not check(client.alive(), f"alive after actions past the last on {path}"):
            return


# ---- random methods with random arguments

# AT-SPI's methods by interface, with their argument signatures.
METHODS = {
    "Accessible": [("GetChildAtIndex", "i"), ("GetChildren", ""), ("GetIndexInParent", ""),
                   ("GetRelationSet", ""), ("GetRole", ""), ("GetRoleName", ""),
                   ("GetLocalizedRoleName", ""), ("GetState", ""), ("GetAttributes", ""),
                   ("GetApplication", ""), ("GetInterfaces", "")],
    "Component": [("Contains", "iiu"), ("GetAccessibleAtPoint", "iiu"), ("GetExtents", "u"),
                  ("GetPosition", "u"), ("GetSize", ""), ("GetLayer", ""),
                  ("GetMDIZOrder", ""), ("GrabFocus", ""), ("GetAlpha", ""),
                  ("SetExtents", "iiiiu"), ("SetPosition", "iiu"), ("SetSize", "ii"),
                  ("ScrollTo", "u"), ("ScrollToPoint", "uii")],
    "Action": [("GetDescription", "i"), ("GetName", "i"), ("GetLocalizedName", "i"),
               ("GetKeyBinding", "i"), ("GetActions", ""), ("DoAction", "i")],
    "Table": [("GetAccessibleAt", "ii"), ("GetIndexAt", "ii"), ("GetRowAtIndex", "i"),
              ("GetColumnAtIndex", "i"), ("GetRowDescription", "i"),
              ("GetColumnDescription", "i"), ("GetRowExtentAt", "ii"),
              ("GetColumnExtentAt", "ii"), ("GetRowHeader", "i"), ("GetColumnHeader", "i"),
              ("GetSelectedRows", ""), ("GetSelectedColumns", ""), ("IsRowSelected", "i"),
              ("IsColumnSelected", "i"), ("IsSelected", "ii"), ("AddRowSelection", "i"),
              ("AddColumnSelection", "i"), ("RemoveRowSelection", "i"),
              ("RemoveColumnSelection", "i"), ("GetRowColumnExtentsAtIndex", "i")],
    "TableCell": [("GetRowHeaderCells", ""), ("GetColumnHeaderCells", ""),
                  ("GetRowColumnSpan", "")],
    "Selection": [("GetSelectedChild", "i"), ("SelectChild", "i"),
                  ("DeselectSelectedChild", "i"), ("IsChildSelected", "i"), ("SelectAll", ""),
                  ("ClearSelection", ""), ("DeselectChild", "i")],
    "Text": [("GetText", "ii"), ("GetCharacterAtOffset", "i"), ("GetCaretOffset", ""),
             ("SetCaretOffset", "i"), ("GetTextAtOffset", "iu"), ("GetNSelections", ""),
             ("GetCharacterExtents", "iu"), ("GetRangeExtents", "iiu")],
    "Value": [("SetCurrentValue", "d")],
    "EditableText": [("SetTextContents", "s"), ("InsertText", "isi"), ("DeleteText", "ii")],
}
PROPERTIES = {
    "Accessible": ["Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"],
    "Table": ["NRows", "NColumns", "Caption", "Summary", "NSelectedRows", "NSelectedColumns"],
    "TableCell": ["ColumnSpan", "Position", "RowSpan", "Table"],
    "Action": ["NActions"],
    "Selection": ["NSelectedChildren"],
    "Text": ["CharacterCount", "CaretOffset"],
}


def random_value(rng, kind):
    if kind == "i":
        return rng.choice([rng.randint(-2, 50), rng.choice([-1, 0, 1, 5, 6, 7, 11, 12, 41, 42,
                                                             44, 45, 100, INT_MIN, INT_MAX,
                                                             INT_MIN + 1, INT_MAX - 1]),
                           rng.randint(INT_MIN, INT_MAX)])
    if kind == "u":
        return rng.choice([0, 1, 2, 3, rng.randint(0, UINT_MAX), UINT_MAX])
    if kind == "d":
        return rng.choice([0.0, -1.0, 1e308, float("nan"), float("inf")])
    if kind == "s":
        return rng.choice(["", "x" * rng.randint(1, 300), "\u6625\u5206", "\x01"])
    return rng.random() < 0.5


def offered(client, paths):
    """Each path with the interfaces it lists, short names."""
    result = []
    for path in paths:
        try:
            names = client.call(path, ATSPI + "Accessible", "GetInterfaces")[0]
        except GLib.Error:
            names = []
        result.append((path, [n[len(ATSPI):] for n in names if n.startswith(ATSPI)]))
    return result


def random_call(rng, objects):
    """One call: an object, an interface (mostly one the object lists), a
    method or property, arguments; now and then an argument list of the
    wrong length or type."""
    path, interfaces = rng.choice(objects + [(ROOT, []), (NULL_PATH, []), (ROOT + "/1", [])])
    listed = [i for i in interfaces if i in METHODS]
    if rng.random() < 0.15:
        interface = rng.choice(list(PROPERTIES))
        if rng.random() < 0.5:
            return (path, "org.freedesktop.DBus.Properties", "Get", "ss",
                    (ATSPI + interface, rng.choice(PROPERTIES[interface])))
        return path, "org.freedesktop.DBus.Properties", "GetAll", "s", (ATSPI + interface,)
    interface = rng.choice(listed if listed and rng.random() < 0.7 else list(METHODS))
    method, signature = rng.choice(METHODS[interface])
    roll = rng.random()
    if roll < 0.08:
        signature = signature[:-1] if signature else "i"  # one short, or one too many
    elif roll < 0.12:
        signature = "s" * len(signature)  # wrong types
    args = tuple(random_value(rng, kind) for kind in signature)
    return path, ATSPI + interface, method, signature, args


def fuzz(client, seed, seconds, trace=False):
    rng = random.Random(seed)
    print(f"seed: {seed} (replay with --seed {seed})")
    recent = []
    calls = errors = 0
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if calls % 200 == 0:
            objects = offered(client, client.tree())  # paging gives cells new objects
        call = random_call(rng, objects)
        if trace:
            print(f"  call {calls}: {call!r}", flush=True)
        recent = (recent + [call])[-10:]
        calls += 1
        try:
            client.call(*call)
        except GLib.Error as error:
            errors += 1
            if "Timeout" in error.message or "NoReply" in str(error):
                if not client.alive():
                    break
        except (TypeError, ValueError, OverflowError):
            errors += 1  # arguments GLib will not send
    answering = client.alive()
    print(f"  {calls} calls, {errors} answered with an error")
    if not check(answering, f"koyomi alive and answering after {calls} random calls "
                 f"(seed {seed})"):
        for call in recent:
            print(f"  last calls: {call!r}")


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--cases", action="store_true")
    mode.add_argument("--seed", type=int)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--trace", action="store_true", help="print each call before it is made")
    args = parser.parse_args()

    client = Client(accessibility_bus())
    if not client.find_app(timeout=15):
        print("FAIL: koyomi did not appear on the accessibility bus")
        return 1
    if args.cases:
        cases(client)
    else:
        seed = args.seed or random.SystemRandom().randrange(1, 2**31)
        fuzz(client, seed, args.seconds, args.trace)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
