#!/usr/bin/env python3
"""The desktop game in a virtual display, played with a synthesized mouse: from a saved farm
with 6,100 gold on two plots, the shop's BUY LAND grows the farm to 12 plots (plots 3 to 12
cost 6,060 by the price rule, so the mode ends with 40 gold left), then SELL PLANTS sells one
of the two tomatoes for 3, and Escape saves and quits. The save files must then say so.

The window shows no game state, so where to click comes from a farmsim rehearsal of every run:
the same save folder, seed and display, the same taps on the entities it lists. The desktop
then gets those points as clicks, converted through its window's letterbox. Its own screenshot
aid (--screenshot-after) takes the pictures: it ends a run as closing the window does (the farm
is saved), so the game is played in several runs, each from the save the last one left.

    tests/desktop/menus.py [BUILD_DIR]     (default build/release; needs xvfb-run and xdotool)

Pictures go to test-results/desktop-*.png.
"""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESULTS = os.path.join(ROOT, "test-results")
SEED = "5"
# A screen on which the window is a whole multiple of the 304 x 406 view (2 x: 608 x 812).
SCREEN = "1280x840x24"
SPLASH_FRAMES = 250  # the display set-up and the splash, before the farm room begins
FPS = 60


def fail(why):
    print("desktop menus test: FAILED: " + why, file=sys.stderr)
    sys.exit(1)


def tomato(x, y):
    return {"obj": "oTomato", "x": x, "y": y, "image_index": 2, "creation": 0, "level": 1,
            "levelmax": 9, "growtime": 120, "foodlimit": 1, "foodinside": 0,
            "foodcreatetime": 600, "foodcreateammount": 1}


def write_farm(folder):
    """Two level-1 tomatoes on the two starting plots, and 6,100 gold."""
    def save(name, records):
        with open(os.path.join(folder, name), "w") as f:
            f.write(json.dumps({"ROOT": records}) + "\0")
    save("objects.sav", [tomato(672, 192), tomato(672, 224)])
    save("objects2.sav", [{"obj": "oSoil", "x": 672, "y": 192, "image_index": 0},
                          {"obj": "oSoil", "x": 672, "y": 224, "image_index": 1}])
    with open(os.path.join(folder, "variables.ini"), "w") as f:
        f.write("[savegame]\ngold=6100\n")


def read_farm(folder):
    """What the save folder holds: plots, plants, gold and the next plot's price."""
    def records(name):
        with open(os.path.join(folder, name)) as f:
            return json.loads(f.read().rstrip("\0"))["ROOT"]
    ini = {}
    with open(os.path.join(folder, "variables.ini")) as f:
        for line in f:
            if "=" in line:
                k, v = line.strip().split("=", 1)
                ini[k] = v
    return {"plots": len(records("objects2.sav")), "plants": len(records("objects.sav")),
            "gold": float(ini.get("gold", "nan")), "landcost": float(ini.get("landcost", "nan"))}


class Farmsim:
    """farmsim over --script -, asked for state and entities as the run goes."""

    def __init__(self, farmsim, folder):
        self.p = subprocess.Popen([farmsim, "--save-dir", folder, "--seed", SEED, "--script", "-"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def ask(self, line):
        self.send(line)
        answer = self.p.stdout.readline()
        if not answer:
            fail("farmsim stopped at '%s'" % line)
        return json.loads(answer)

    def quit(self):
        self.send("quit")
        self.p.stdin.close()
        if self.p.wait(timeout=60) != 0:
            fail("farmsim ended with %d" % self.p.returncode)


def centre(e):
    return ((e["bbox_left"] + e["bbox_right"] + 1) / 2, (e["bbox_top"] + e["bbox_bottom"] + 1) / 2)


# The steps of a run: what to tap, found among the entities, and how long to wait after it (in
# seconds of the desktop's play, frames of the rehearsal's).
def first_of(kind):
    return lambda sim, state: sim.ask("entities " + kind)[0]


def marker_nearest_centre(sim, state):
    v = state["view"]
    cx, cy = v["x"] + v["w"] / 2, v["y"] + v["h"] / 2
    shown = [m for m in sim.ask("entities oBuyland") if m["visible"]]
    if not shown:
        fail("no land marker to tap")
    return min(shown, key=lambda m: ((m["x"] + 16 - cx) ** 2 + (m["y"] + 16 - cy) ** 2, m["x"], m["y"]))


def upper_plant(sim, state):
    return min(sim.ask("entities oFood"), key=lambda p: (p["y"], p["x"]))


SHOP = ("the shop button", first_of("oShop"), 0.8)
BUY_LAND = ("BUY LAND", first_of("oBuyLand_button"), 0.9)
MARKER = ("a land marker", marker_nearest_centre, 0.35)
LAST_MARKER = ("the last land marker", marker_nearest_centre, 1.0)  # the banners slide away
SELL_PLANTS = ("SELL PLANTS", first_of("oSellPlant_button"), 0.9)
PLANT = ("the upper tomato", upper_plant, 0.6)
SELL = ("SELL FOR", first_of("oSellButton"), 1.0)


def rehearse(farmsim, folder, steps):
    """Plays the steps in farmsim on a copy of the save folder; returns the view points to
    click (view units), the view's size, and the farm the copy holds after a quit."""
    copy = tempfile.mkdtemp(prefix="pa-rehearsal-")
    try:
        for f in os.listdir(folder):
            shutil.copy(os.path.join(folder, f), copy)
        sim = Farmsim(farmsim, copy)
        sim.send("frames %d" % (SPLASH_FRAMES + 60))
        state = sim.ask("state")
        if state["room"] != "rFarm":
            fail("farmsim is not on the farm after the splash")
        points = []
        for name, find, wait in steps:
            e = find(sim, state)
            x, y = centre(e)
            v = state["view"]
            points.append((name, x - v["x"], y - v["y"], wait))
            sim.send("tap %r %r" % (x, y))
            sim.send("frames %d" % int(wait * FPS))
            state = sim.ask("state")
        view = (state["view"]["w"], state["view"]["h"])
        sim.quit()
        return points, view, read_farm(copy)
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def xdotool(*args):
    r = subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True)
    if r.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(map(str, args)), r.stderr.strip()))
    return r.stdout


class Desktop:
    """The desktop game in the virtual display, clicked at view points."""

    def __init__(self, game, folder, shot=None, shot_frame=0):
        cmd = [game, "--save-dir", folder, "--seed", SEED]
        if shot:
            cmd += ["--screenshot-after", str(shot_frame), shot]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")  # no sound card in a virtual display
        self.p = subprocess.Popen(cmd, env=env)
        atexit.register(self.stop)  # a failed check leaves no game behind
        self.started = time.monotonic()
        try:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pocket Acres$"],
                                 capture_output=True, text=True, timeout=60).stdout.split()
        except subprocess.TimeoutExpired:
            out = []
        if not out:
            fail("the game's window did not show")
        self.window = out[0]
        geo = {}
        for line in xdotool("getwindowgeometry", "--shell", self.window).splitlines():
            k, v = line.split("=")
            geo[k] = int(v)
        self.geo = geo

    def to_window(self, vx, vy, view):
        # The frame is letterboxed in the window at the largest scale that fits, centred.
        w, h = self.geo["WIDTH"], self.geo["HEIGHT"]
        k = min(w / view[0], h / view[1])
        ox, oy = (w - view[0] * k) / 2, (h - view[1] * k) / 2
        return int(ox + vx * k + k / 2), int(oy + vy * k + k / 2)

    def click(self, vx, vy, view):
        x, y = self.to_window(vx, vy, view)
        xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(0.05)
        xdotool("mousedown", 1)
        time.sleep(0.06)  # a few frames held, as a finger's tap; a marker takes up to 10
        xdotool("mouseup", 1)

    def stop(self):
        if self.p.poll() is None:
            self.p.kill()
            self.p.wait()

    def wait(self, timeout):
        try:
            return self.p.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
            fail("the game did not end within %d s" % timeout)


def calibrate(game, folder):
    """Seconds from the start to the farm room: the time of a run that takes a picture once
    the splash is over (it then closes, saving the same farm)."""
    shot = os.path.join(RESULTS, "desktop-start.png")
    t = time.monotonic()
    d = Desktop(game, folder, shot, SPLASH_FRAMES + 30)
    if d.wait(120) != 0:
        fail("the calibration run failed")
    return time.monotonic() - t, d.geo


def play(game, farmsim, folder, steps, start_wait, shot, escape):
    """One run of the desktop game: the steps clicked, then a picture that closes the window, or
    Escape. Returns the farm the rehearsal left."""
    points, view, expected = rehearse(farmsim, folder, steps)
    actions = sum(p[3] for p in points) + 0.2 * len(points)
    # The picture's frame comes after every click (frames never run ahead of the clock).
    shot_frame = int((start_wait + actions + 2.0) * FPS)
    d = Desktop(game, folder, shot, shot_frame)
    time.sleep(max(0.0, start_wait - (time.monotonic() - d.started)))
    for name, vx, vy, wait in points:
        d.click(vx, vy, view)
        time.sleep(wait)
    if escape:
        xdotool("mousemove", "--window", d.window, 4, 4)  # the key goes to the window under the pointer
        xdotool("key", "Escape")
    if d.wait(120) != 0:
        fail("the game ended with an error")
    return expected


def main():
    build = os.path.join(ROOT, sys.argv[1] if len(sys.argv) > 1 else "build/release")
    game, farmsim = os.path.join(build, "pocket-acres"), os.path.join(build, "farmsim")
    for p in (game, farmsim):
        if not os.access(p, os.X_OK):
            fail(p + " is missing: build the desktop game and farmsim first")
    for tool in ("xvfb-run", "xdotool"):
        if not shutil.which(tool):
            fail(tool + " is missing: scripts/setup installs it")
    if os.environ.get("PA_DESKTOP_XVFB") != "1":
        # A virtual display of a known size, its own number (-a) and authority.
        os.environ["PA_DESKTOP_XVFB"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN,
                               sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    os.makedirs(RESULTS, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="pa-desktop-")
    try:
        write_farm(folder)
        start, geo = calibrate(game, folder)
        print("desktop: window %dx%d, farm room after %.1f s" % (geo["WIDTH"], geo["HEIGHT"], start))
        start_wait = start + 1.0  # the farm's fade-in
        runs = [
            # Land buying, half-way: the mode's banners and markers, 6 plots.
            ("land", [SHOP, BUY_LAND] + [MARKER] * 4, False,
             {"plots": 6, "plants": 2, "gold": 6100 - (150 + 246 + 344 + 444), "landcost": 546}),
            # The other six plots, which leave 40 gold: the mode ends; then a tomato chosen in
            # sell mode.
            ("sell-chosen", [SHOP, BUY_LAND] + [MARKER] * 5 + [LAST_MARKER, SHOP, SELL_PLANTS, PLANT], False,
             {"plots": 12, "plants": 2, "gold": 40, "landcost": 1200}),
            # The sale, then Escape.
            ("sold", [SHOP, SELL_PLANTS, PLANT, SELL], True,
             {"plots": 12, "plants": 1, "gold": 43, "landcost": 1200}),
        ]
        for name, steps, escape, want in runs:
            shot = None if escape else os.path.join(RESULTS, "desktop-%s.png" % name)
            expected = play(game, farmsim, folder, steps, start_wait, shot, escape)
            got = read_farm(folder)
            if expected != want:
                fail("%s: farmsim's rehearsal left %s, the prices say %s" % (name, expected, want))
            if got != want:
                fail("%s: the desktop's save holds %s, expected %s" % (name, got, want))
            print("desktop: %s: %s" % (name, got))
        # The farm as the last run left it, in a picture of its own.
        d = Desktop(game, folder, os.path.join(RESULTS, "desktop-end.png"), SPLASH_FRAMES + 60)
        if d.wait(120) != 0:
            fail("the last picture's run failed")
        if read_farm(folder) != runs[-1][3]:
            fail("the farm changed on a run without clicks: %s" % read_farm(folder))
        print("desktop menus test: passed (pictures in %s)" % RESULTS)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
