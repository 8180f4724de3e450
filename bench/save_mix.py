#!/usr/bin/env python3
"""How often a kill in the middle of saving leaves the three save files from two saves.

farmsim runs on a large farm (300 plants, 400 plots) and saves it again and again; before save
n each of the three files is changed in its own way (the gold in the settings is n, one plant's
`foodcreateammount` is n, one empty plot stands on the top row at 32 x (n mod 40)), so each file
tells which save wrote it. (Nothing else writes a file meanwhile: no plot is added, so the plots'
own autosave does not run.) The process is
killed with SIGKILL at moments drawn from a seeded generator; afterwards every file must be whole
and the three are compared: a set from two saves is "mixed".

    bench/save_mix.py [--farmsim build/asan/farmsim] [--kills 200] [--seed 1] [--saves 200]
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ZERO = "\0"


def plant(x, y, amount):
    return {"obj": "oTomato", "x": x, "y": y, "image_index": 2, "creation": 0, "level": 1,
            "levelmax": 9, "growtime": 120, "foodlimit": 1, "foodinside": 0,
            "foodcreatetime": 600, "foodcreateammount": amount}


def write_farm(folder):
    plots = [{"obj": "oSoil", "x": 32 * i, "y": 32 * j, "image_index": 0}
             for j in range(1, 11) for i in range(40)]
    plants = [plant(p["x"], p["y"], 0) for p in plots[:300]]
    with open(os.path.join(folder, "objects.sav"), "w") as f:
        f.write(json.dumps({"ROOT": plants}) + ZERO)
    with open(os.path.join(folder, "objects2.sav"), "w") as f:
        f.write(json.dumps({"ROOT": plots}) + ZERO)
    with open(os.path.join(folder, "variables.ini"), "w") as f:
        f.write("[savegame]\ngold=0\nfoodunlocked=2\n")


# The empty plot that moves along the top row, and how many places it has there.
MOVING = (32 * 39, 32 * 10)
PLACES = 40


def script(plant_id, plot_id, saves):
    lines = ["frames 400"]
    for n in range(1, saves + 1):
        lines += [f"set gold {n}", f"setent {plant_id} foodcreateammount {n}",
                  f"setent {plot_id} x {32 * (n % PLACES)}", f"setent {plot_id} y 0",
                  "suspend", "frames 1"]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def versions(folder):
    """The save each file comes from, or None for a file that is missing or not whole."""
    out = {}
    try:
        with open(os.path.join(folder, "variables.ini")) as f:
            gold = [l for l in f.read().splitlines() if l.startswith("gold=")]
        out["settings"] = int(gold[0].split("=")[1])
    except (OSError, IndexError, ValueError):
        out["settings"] = None
    for key, name in (("plants", "objects.sav"), ("plots", "objects2.sav")):
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            root = json.loads(text.rstrip(ZERO))["ROOT"]
        except (OSError, ValueError, KeyError):
            out[key] = None
            continue
        if key == "plants":
            first = [r for r in root if r["x"] == 0 and r["y"] == 32]
            out[key] = int(first[0]["foodcreateammount"]) if first else None
        else:
            top = [r for r in root if r["y"] == 0]
            out[key] = int(top[0]["x"]) // 32 if top else 0
    return out


def mixed(v):
    return not (v["settings"] == v["plants"] and v["plots"] == v["settings"] % PLACES)


def entity_id(farmsim, folder, kind, at):
    r = subprocess.run([farmsim, "--save-dir", folder, "--now", "46000", "--script", "-"],
                       input=f"frames 400\nentities {kind}\n", capture_output=True, text=True,
                       check=True)
    for e in json.loads(r.stdout.splitlines()[0]):
        if (e["x"], e["y"]) == at:
            return e["id"]
    sys.exit(f"save_mix: no {kind} at {at}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--farmsim", default="build/asan/farmsim")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--saves", type=int, default=200, help="saves in one run")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    base = tempfile.mkdtemp(prefix="save_mix_")
    try:
        probe = os.path.join(base, "probe")
        os.makedirs(probe)
        write_farm(probe)
        text = script(entity_id(a.farmsim, probe, "oTomato", (0, 32)),
                      entity_id(a.farmsim, probe, "oSoil", MOVING), a.saves)
        def timed(lines):
            write_farm(probe)
            t0 = time.monotonic()
            subprocess.run([a.farmsim, "--save-dir", probe, "--now", "46000", "--script", "-"],
                           input=lines, text=True, check=True, capture_output=True)
            return time.monotonic() - t0
        # Kills fall between the farm's start (the splash and the load) and the last save.
        start = timed("frames 400\nquit\n")
        whole = timed(text)
        n_mixed = broken = 0
        for k in range(a.kills):
            d = os.path.join(base, f"k{k}")
            os.makedirs(d)
            write_farm(d)
            p = subprocess.Popen([a.farmsim, "--save-dir", d, "--now", "46000", "--script", "-"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, text=True)
            p.stdin.write(text)
            p.stdin.close()
            time.sleep(rng.uniform(start, whole))
            p.send_signal(signal.SIGKILL)
            p.wait()
            v = versions(d)
            if None in v.values():
                broken += 1
            elif mixed(v):
                n_mixed += 1
            shutil.rmtree(d)
        print(f"{a.kills} kills, {n_mixed} mixed ({100.0 * n_mixed / a.kills:.1f}%), "
              f"{broken} with a file missing or not whole; the saves run from {start:.2f} s to {whole:.2f} s")
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    main()
