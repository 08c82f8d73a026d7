#!/usr/bin/python3
"""The programs' windows as a screen reader meets them: on a real X server with the
accessibility bus, each main window's tree is walked over AT-SPI, and every control that takes
the keyboard focus and shows must have a name. Prints each nameless one and fails.

The Schedule Manager's tray menu and notices reach a screen reader through the desktop's panel
and notification daemon, over their D-Bus protocols (status notifier item with its exported
menu, freedesktop notifications): with stand-ins for both on the bus (desktop-services.py), every
item of the tray menu must have a label, the icon a tool tip, an item chosen from the menu must
open its window (walked in turn), and a failed run's notice must come with a summary and a body.

    walk-windows.py BUILD_DIR       (exit 77: skipped, no X server or accessibility bus)
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
bin_dir = os.path.join(build, "bin")
here = os.path.dirname(os.path.abspath(__file__))
work = tempfile.mkdtemp(prefix="tolvane-a11y-")
desktop_log = os.path.join(work, "desktop.log")
started = []


def skip(why):
    print("walk-windows: skipped: " + why)
    sys.exit(77)


def start(args, **kw):
    proc = subprocess.Popen(args, **kw)
    started.append(proc)
    return proc


def finish():
    for proc in reversed(started):
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
    shutil.rmtree(work, ignore_errors=True)


def wait_for(what, test, timeout=60.0):
    """Asks test() again until it answers, within timeout; the programs start on their own time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        answer = test()
        if answer:
            return answer
        time.sleep(0.1)
    raise SystemExit("walk-windows: no " + what + " within %d s" % timeout)


def start_x_server():
    if not shutil.which("Xvfb"):
        skip("Xvfb is not installed")
    read, write = os.pipe()
    start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
          pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            skip("Xvfb did not start")
        display += chunk
    os.close(read)
    os.environ["DISPLAY"] = ":" + display.decode().strip()


def start_accessibility_bus():
    launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                 "/usr/lib/at-spi2-core/at-spi-bus-launcher") if os.path.exists(p)),
                    None)
    if not launcher:
        skip("the accessibility bus (at-spi2-core) is not installed")
    start([launcher, "--launch-immediately"])
    # Qt's programs ask the session bus where the accessibility bus is.
    wait_for("accessibility bus", lambda: subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
         "--method", "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)


def setup_environment():
    home = os.path.join(work, "home")
    os.makedirs(home)
    os.environ.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
        "TOLVANE_REGISTRY": os.path.join(work, "registry.db"),
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "NO_AT_BRIDGE": "0",
    })
    os.environ.pop("WAYLAND_DISPLAY", None)
    subprocess.run([os.path.join(bin_dir, "tolvane-install")], check=True,
                   stdout=subprocess.DEVNULL)
    # Past the first run's search and without the splash: the windows themselves are walked.
    main_key = r"HKCU\Software\Brenlow\Tolvane\Main"
    for value, data in (("FirstUse", "0"), ("SplashDelay", "0")):
        subprocess.run([os.path.join(bin_dir, "tolvane-reg"), "add", main_key, "-v", value,
                        "-d", data, "-f"], check=True,
                       stdout=subprocess.DEVNULL)
    # An item of each kind, so that the lists have rows to name.
    base = os.path.join(home, ".local", "share", "Tolvane")
    with open(os.path.join(base, "Schedules", "Morning.ags"), "w") as f:
        f.write("[Schedule]\r\nVERSION=1\r\n")
    with open(os.path.join(base, "Missions", "News.agm"), "w") as f:
        f.write("[MissionInfo]\r\nAgent=Web Watcher.exe\r\n")
    # A schedule whose agent is gone: run, it fails, and the failure is told in a notice.
    with open(os.path.join(base, "Schedules", "Broken.ags"), "w") as f:
        f.write("VERSION=1\r\nAGENTS=Missing.exe;\r\nTYPE=0\r\n"
                "STARTTIME=2099-01-01 09:00:00\r\n")
    return os.path.join(base, "Schedules", "Broken.ags")


def desktop_records(kind):
    """What the stand-in panel and notification daemon were given so far, of one kind."""
    try:
        with open(desktop_log) as log:
            records = [json.loads(line) for line in log if line.strip()]
    except FileNotFoundError:
        return []
    return [record[kind] for record in records if kind in record]


def start_desktop_services():
    start(["/usr/bin/python3", os.path.join(here, "desktop-services.py"), desktop_log])
    wait_for("stand-in panel and notification daemon", lambda: desktop_records("ready"))


def application(name):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def window(app_name, title):
    app = application(app_name)
    if app is None:
        return None
    for index in range(app.childCount):
        win = app.getChildAtIndex(index)
        if win is not None and title in (win.name or ""):
            return win
    return None


def frame_child(app_name, title):
    """The frame's child window whose title begins with title (a frame inside the frame)."""
    import pyatspi

    def find(acc, depth):
        if acc is None or depth > 4:
            return None
        for index in range(acc.childCount):
            child = acc.getChildAtIndex(index)
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_FRAME and (child.name or "").startswith(title):
                return child
            found = find(child, depth + 1)
            if found:
                return found
        return None

    return find(window(app_name, "Tolvane"), 0)


def describe(acc):
    """What tells a nameless control apart: its description and the Qt object name, if given."""
    extra = []
    try:
        if acc.description:
            extra.append("description " + repr(acc.description))
        extra.extend(a for a in acc.getAttributes() if a.startswith(("id:", "name:", "class:")))
        box = acc.queryComponent().getExtents(0)
        extra.append("at %d,%d %dx%d" % (box.x, box.y, box.width, box.height))
    except Exception:
        pass
    return " (" + ", ".join(extra) + ")" if extra else ""


def press(tab):
    """Chooses a page as a screen reader user does: by the tab's action."""
    action = tab.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)
    # The tab control is read as the page it shows.
    wait_for("page " + (tab.name or "?"), lambda: tab.parent.parent.name == tab.name, 10)


def page_tab_lists(root):
    import pyatspi
    found = []

    def walk(acc, depth):
        if acc is None or depth > 40:
            return
        if acc.getRole() == pyatspi.ROLE_PAGE_TAB_LIST and \
                acc.getState().contains(pyatspi.STATE_SHOWING):
            found.append(acc)
        for index in range(acc.childCount):
            walk(acc.getChildAtIndex(index), depth + 1)

    walk(root, 0)
    return found


def nameless(root):
    """Every control below root that takes the focus, shows and has no name, with its path."""
    import pyatspi
    found = []

    def walk(acc, path, depth):
        if acc is None or depth > 60:
            return
        try:
            states = acc.getState()
            role = acc.getRoleName()
            name = (acc.name or "").strip()
            count = acc.childCount
        except Exception:  # a widget that went away while walking
            return
        here = path + [name or "[" + role + "]"]
        if (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)
                and not name):
            found.append(" > ".join(here) + describe(acc))
        for index in range(min(count, 500)):
            walk(acc.getChildAtIndex(index), here, depth + 1)

    walk(root, [], 0)
    return found


def send(code):
    done = subprocess.run([os.path.join(bin_dir, "tolvane-send"), str(code)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("walk-windows: tolvane-send %d: %s" % (code, done.stderr.strip()))


def menu_items(layout, path=()):
    """(id, label, path) of every item of an exported menu that shows, separators left out."""
    found = []
    for child in layout[2]:
        number, props = int(child[0]), child[1]
        if not props.get("visible", True) or props.get("type") == "separator":
            continue
        label = str(props.get("label", "")).replace("__", "\0").replace("_", "").replace("\0", "_")
        found.append((number, label.strip(), path))
        found.extend(menu_items(child, path + (label.strip() or "?",)))
    return found


def tray_menu():
    """The tray icon's tool tip and its menu's items, as the panel reads them over the bus."""
    import dbus
    bus = dbus.SessionBus()
    item = wait_for("tray icon", lambda: (desktop_records("item") or [None])[0])
    icon = bus.get_object(item["bus"], item["path"])
    props = icon.GetAll("org.kde.StatusNotifierItem", dbus_interface=dbus.PROPERTIES_IFACE)
    tooltip = props.get("ToolTip") or ("", [], "", "")
    menu = dbus.Interface(bus.get_object(item["bus"], props["Menu"]), "com.canonical.dbusmenu")
    menu.AboutToShow(0)
    _, layout = menu.GetLayout(0, -1, [])
    return (str(tooltip[2]) + " " + str(tooltip[3])).strip(), menu, menu_items(layout)


def main():
    start_x_server()
    start_accessibility_bus()
    broken = setup_environment()
    start_desktop_services()
    # Imported once the accessibility bus runs: the module connects to it on import.
    import pyatspi
    import dbus

    start([os.path.join(bin_dir, "SchedMgr")])
    wait_for("Schedule Manager window", lambda: window("SchedMgr", "Schedule Manager"))
    start([os.path.join(bin_dir, "tolvane")])
    wait_for("Headquarters", lambda: window("Tolvane", "Tolvane"))
    start([os.path.join(bin_dir, "ConnMgr")])
    wait_for("Connection Manager window", lambda: window("ConnMgr", "Connection Manager"))

    failures = []

    def check(label, win):
        missing = nameless(win)
        pages_walked = []
        # Every page of every tab control: the controls of a hidden page do not show.
        for tabs in page_tab_lists(win):
            tabs_in = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)]
            pages = [tab for tab in tabs_in if tab.getRole() == pyatspi.ROLE_PAGE_TAB]
            for tab in pages[1:] + pages[:1]:
                press(tab)
                pages_walked.append(tab.name)
                missing.extend(path for path in nameless(win) if path not in missing)
        print("walk-windows: %s (pages %s): %s" % (
            label, ", ".join(pages_walked) or "-",
            "every focusable control has a name" if not missing
            else "%d without a name" % len(missing)))
        failures.extend(label + ": " + path for path in missing)

    check("Headquarters", window("Tolvane", "Tolvane"))
    check("Schedule Manager", window("SchedMgr", "Schedule Manager"))
    check("Connection Manager", window("ConnMgr", "Connection Manager"))
    # A window with a help topic is described by the topic's first sentence.
    for app_name, title in (("Tolvane", "Tolvane"), ("SchedMgr", "Schedule Manager"),
                            ("ConnMgr", "Connection Manager")):
        description = window(app_name, title).description or ""
        print("walk-windows: %s is described as %r" % (title, description))
        if not description.strip():
            failures.append("%s: no description from its help topic" % title)
    # The children of the frame, each walked with the frame's bars as it lends them.
    send(42)
    wait_for("Schedule Editor", lambda: frame_child("Tolvane", "Schedule"))
    check("Schedule Editor", window("Tolvane", "Tolvane"))
    send(45)
    wait_for("Automation Wizard", lambda: frame_child("Tolvane", "Automation"))
    check("Automation Wizard", window("Tolvane", "Tolvane"))
    send(7)
    check("Options", wait_for("Options", lambda: window("Tolvane", "Options")))

    # The tray menu, read as the panel shows it, and an item of it chosen.
    tooltip, menu, items = tray_menu()
    print("walk-windows: tray: tool tip %r; menu: %s" % (
        tooltip, ", ".join(" > ".join(path + (label,)) for _, label, path in items)))
    if not tooltip:
        failures.append("the tray icon has no tool tip")
    failures.extend("tray menu: an item without a label (%s)" % " > ".join(path + ("?",))
                    for _, label, path in items if not label)
    chosen = [number for number, label, path in items if label == "Address Center" and not path]
    if not chosen:
        failures.append("tray menu: no Address Center item to choose")
    else:
        menu.Event(chosen[0], "clicked", dbus.String("", variant_level=1), dbus.UInt32(0))
        check("Address Center (from the tray)",
              wait_for("Address Center", lambda: window("SchedMgr", "Address Center")))

    # A failed run's notice, as the notification daemon gets it.
    subprocess.run([os.path.join(bin_dir, "tolvane-sched"), "run", broken], check=True,
                   stdout=subprocess.DEVNULL)
    notice = wait_for("notice of the failed run", lambda: (desktop_records("notice") or [None])[0])
    print("walk-windows: notice: %r: %r" % (notice["summary"], notice["body"]))
    if not notice["summary"].strip() or not notice["body"].strip():
        failures.append("notice without a summary or a body: %r" % notice)
    labels = notice["actions"][1::2]
    if not all(label.strip() for label in labels):
        failures.append("notice with an action without a label: %r" % notice["actions"])

    for line in failures:
        print("walk-windows: without a name: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        code = main()
    finally:
        finish()
    sys.exit(code)
