#!/usr/bin/env python3
"""Our GL frame against Godot 3's on a copy of the same place, per place, idle and dragging.

Exports every shipped place as drawn after its 4 s run into a Godot project (godot_export), then
for each place and case runs our place benchmark's `glwin` case (a shown 1920x1080 window,
presented every frame; the renderer keeps the frame and draws again only what changed), its
`glwinwhole` case (every frame drawn whole, as GL drew before it kept frames) and Godot drawing
the copy in a window of the same size, in turns, and prints the frame times and the ratios (ours,
and ours drawn whole, over Godot's; partial is the share of our frames drawn only where they
changed). Both sides: vsync off (and Mesa's vblank_mode=0), no frame cap, a warm-up, several
repetitions (medians shown), the frame's GPU work finished by the swap (and on our side a pixel
read back too). Without a DISPLAY it starts its own Xvfb (Mesa llvmpipe then draws for both).

  python3 bench/godot/compare.py [--build build] [--reps 5] [--frames 120] [--way both] [--places 2,4]

Each repetition is a run of its own (ours: a fresh load, the 4 s run and 120 frames; Godot: the
copy built, 120 frames of warm-up and `--frames` timed).
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import time

PLACES = range(2, 8)
GOAL = 0.4


def loadavg():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def start_xvfb():
    """A virtual 1920x1080 screen of our own; its display number and process."""
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    with os.fdopen(r, "rb") as f:
        while not number.endswith(b"\n"):
            c = f.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        proc.kill()
        sys.exit("compare: Xvfb did not start")
    return ":" + number.decode().strip(), proc


def ours(build, env, place, case, kind="glwin"):
    """One repetition of our `kind` case: frame_ms (step, draw-list build, draw and present),
    draw_ms and the share of frames drawn whole, or None and why."""
    out = subprocess.run(
        [os.path.join(build, "bench_place_bench"), f"--benchmark_filter=^BM_PlaceFrame/{kind}/{case}/{place}/",
         "--benchmark_format=json"],
        env=env, capture_output=True, text=True)
    runs = json.loads(out.stdout or "{}").get("benchmarks", [])
    if not runs or "frame_ms" not in runs[0]:
        return None, f"ours did not run: {[b.get('error_message') for b in runs] or out.stderr[-300:]}"
    return {k: runs[0].get(k, float("nan")) for k in ("frame_ms", "draw_ms", "partial")}, runs[0]["label"]


def godot(project, env, scene, way, frames):
    """One repetition of Godot drawing a scene: its frame_ms, and what it reported."""
    e = dict(env, ZEN_GODOT_SCENE=scene, ZEN_GODOT_WAY=way, ZEN_GODOT_REPS="1",
             ZEN_GODOT_FRAMES=str(frames), ZEN_GODOT_WARMUP="120")
    out = subprocess.run(["godot3", "--path", project, "--video-driver", "GLES2", "--audio-driver", "Dummy"],
                         env=e, capture_output=True, text=True, timeout=600)
    for line in out.stdout.splitlines():
        if line.startswith("godot-result "):
            info = json.loads(line[len("godot-result "):])
            return info["frame_ms"][0], info
    return None, {"error": (out.stdout + out.stderr)[-500:]}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--frames", type=int, default=120, help="Godot frames per repetition")
    ap.add_argument("--way", choices=["nodes", "canvas", "both"], default="both",
                    help="how Godot holds the copy: Sprite nodes, canvas item commands, or both (the faster counts)")
    ap.add_argument("--lp-threads", type=int, default=0,
                    help="Mesa llvmpipe's drawing threads on both sides (LP_NUM_THREADS; 0: Mesa's default, one a core)")
    ap.add_argument("--places", default=",".join(str(p) for p in PLACES))
    args = ap.parse_args()

    project = os.path.join(args.build, "godot")
    exporter = os.path.join(args.build, "godot_export")
    if subprocess.run([exporter, project], stdout=subprocess.DEVNULL).returncode != 0:
        sys.exit("compare: the export failed")
    index = {e["index"]: e for e in json.load(open(os.path.join(project, "scenes", "index.json")))}

    # Stopped, it still stops the Xvfb it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("compare: stopped"))
    env = dict(os.environ, vblank_mode="0", SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0")
    if args.lp_threads:
        env["LP_NUM_THREADS"] = str(args.lp_threads)
    xvfb = None
    if not env.get("DISPLAY"):
        env["DISPLAY"], xvfb = start_xvfb()
    ways = ["nodes", "canvas"] if args.way == "both" else [args.way]
    try:
        version = subprocess.run(["godot3", "--version"], capture_output=True, text=True).stdout.strip()
        print(f"display {env['DISPLAY']}{' (our Xvfb)' if xvfb else ''}, 1920x1080, Godot {version}, "
              f"{args.reps} repetitions, llvmpipe threads {env.get('LP_NUM_THREADS', 'Mesa default')}, "
              f"load average {loadavg()}")
        header = f"{'place':<11} {'case':<5} {'ours ms':>8} {'partial':>7} {'whole ms':>8}  " + \
            "  ".join(f"{'godot ' + w:>13}" for w in ways) + f"  {'ratio':>6} {'whole':>6}  load"
        print(header)
        worst = 0.0
        settings = None
        for place in (int(p) for p in args.places.split(",")):
            entry = index.get(place)
            if not entry:
                continue
            for case in ("idle", "drag"):
                scene = entry.get(case)
                if not scene:
                    print(f"{entry['name']:<11} {case:<5} (not exported: no toy to drag)")
                    continue
                # Repetitions taken in turns, ours and Godot's, so that a change in the machine's
                # load falls on both.
                mine, whole, theirs, failed = [], [], {w: [] for w in ways}, None
                for _ in range(args.reps):
                    got, why = ours(args.build, env, place, case)
                    before, why_before = ours(args.build, env, place, case, "glwinwhole")
                    if got is None or before is None:
                        failed = why if got is None else why_before
                        break
                    mine.append(got)
                    whole.append(before["frame_ms"])
                    for w in ways:
                        ms, info = godot(project, env, scene, w, args.frames)
                        if ms is None:
                            failed = f"godot {w} failed: {info['error']}"
                            break
                        theirs[w].append(ms)
                        settings = settings or info
                    if failed:
                        break
                if failed:
                    print(f"{entry['name']:<11} {case:<5} {failed}")
                    continue
                mine = {k: statistics.median(m[k] for m in mine) for k in ("frame_ms", "draw_ms", "partial")}
                whole_ms = statistics.median(whole)
                theirs = {w: statistics.median(v) for w, v in theirs.items()}
                best = min(theirs.values())
                ratio = mine["frame_ms"] / best
                worst = max(worst, ratio)
                cols = "  ".join(f"{theirs.get(w, float('nan')):>13.2f}" for w in ways)
                print(f"{entry['name']:<11} {case:<5} {mine['frame_ms']:>8.2f} {mine['partial']:>7.2f} "
                      f"{whole_ms:>8.2f}  {cols}  {ratio:>6.2f} {whole_ms / best:>6.2f}  {loadavg()}", flush=True)
        if settings:
            print("godot: " + ", ".join(f"{k} {settings[k]}" for k in ("version", "driver", "adapter", "vsync", "direct_to_screen", "usage",
                                                                      "window", "batching")))
        print(f"worst ratio {worst:.2f} (goal at most {GOAL}); load average {loadavg()}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
