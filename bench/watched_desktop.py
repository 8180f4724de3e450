#!/usr/bin/env python3
"""The desktop game only watched, in a virtual display with no GPU: the share of one core it
keeps busy, everything included (rules, drawing, mixing, presenting).

    xvfb-run -a -s "-screen 0 1366x768x24" python3 bench/watched_desktop.py [--scale 2]
        [--seconds 10] [--game build/release/pocket-acres] [--perf]

Writes a typical farm into a fresh save folder (twelve plots, ten plants, five customers come by
themselves), starts the game on it, lets it settle for 5 s and then reads the process's CPU time
over --seconds. With --perf it also records the run with `perf` and prints the share of the
samples by library (the game itself, SDL, the C library's copies, the kernel) and the
busiest functions.
SDL_RENDER_DRIVER chooses the renderer as SDL reads it (software, opengl, ...).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def plant(kind, x, y, level):
    return {"obj": kind, "x": x, "y": y, "image_index": 2, "creation": 0, "level": level,
            "levelmax": 9, "growtime": 120, "foodlimit": 1, "foodinside": 0,
            "foodcreatetime": 600, "foodcreateammount": 1}


def write_farm(folder):
    plants, plots = [], []
    n = 0
    for row in range(3):
        for col in range(4):
            x, y = 608 + 32 * col, 160 + 32 * row
            plots.append({"obj": "oSoil", "x": x, "y": y, "image_index": 0})
            if n < 10:
                plants.append(plant(["oTomato", "oCorn"][n % 2], x, y, 1 + n % 4))
            n += 1
    for name, records in (("objects.sav", plants), ("objects2.sav", plots)):
        with open(os.path.join(folder, name), "w") as f:
            f.write(json.dumps({"ROOT": records}) + "\0")
    with open(os.path.join(folder, "variables.ini"), "w") as f:
        f.write("[savegame]\ngold=500\nfoodunlocked=2\n")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scale", type=int, default=2)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--game", default=os.path.join(ROOT, "build/release/pocket-acres"))
    ap.add_argument("--perf", action="store_true")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("watched_desktop: no DISPLAY (run it under xvfb-run)")
    with tempfile.TemporaryDirectory() as folder:
        write_farm(folder)
        cmd = [a.game, "--save-dir", folder, "--scale", str(a.scale)]
        data = os.path.join(folder, "perf.data")
        if a.perf:
            cmd = ["perf", "record", "-q", "-o", data, "--"] + cmd
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        game_pid = p.pid
        time.sleep(1.0)
        if a.perf:  # the game is perf's child
            out = subprocess.run(["pgrep", "-P", str(p.pid)], capture_output=True, text=True)
            game_pid = int(out.stdout.split()[0])
        time.sleep(4.0)
        c0, t0 = cpu_seconds(game_pid), time.monotonic()
        time.sleep(a.seconds)
        c1, t1 = cpu_seconds(game_pid), time.monotonic()
        p.terminate()
        p.wait()
        share = (c1 - c0) / (t1 - t0)
        print(f"scale {a.scale}: {100 * share:.1f}% of one core "
              f"({1000 * share / 60:.2f} ms of CPU a 60 fps frame)")
        if a.perf:
            for sort, lines in (("dso", 12), ("dso,sym", 15)):
                rep = subprocess.run(["perf", "report", "-i", data, "--sort", sort, "--stdio",
                                      "-q"], capture_output=True, text=True).stdout
                print("\n".join([l for l in rep.splitlines() if l.strip()][:lines]))


if __name__ == "__main__":
    main()
