#!/usr/bin/env python3
"""The journey's figures, from the real client against the real server on loopback. Run by hand (not by ctest):

    bench/journey/figures.py [BUILD_DIR] [RUNS]      (default: build/release, 10 runs)

1. Cold start with remembered credentials: from starting the process to the main menu fully shown (its fade-in
   over), on the real clock. The server's password hash (the login's time in its access log) and the panel fades
   (from the sign-in to the menu fully shown: the start panel's fade-out and the menu's fade-in, 0.3 s each) are
   reported apart; the rest is the client's own start-up.
2. A marker held up to the camera (640 x 480 synthetic frames, as a phone's) until the start popup is visible, in
   frames of 1/60 s and seconds, beside the loopback round trip of a playability request.
3. The client's own memory over the whole journey (tests/e2e/journey/journey.py): RssAnon (heap and anonymous
   mappings) from /proc, sampled every 20 ms, with the total resident set beside it.
"""
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "support"))
from e2e_support import Binaries, Client, Server, fail  # noqa: E402

FRAME = 1 / 60
MENU = "MainUI/Panels/MainMenu/ScanButton"
STARTER = "MainUI/FixedPopups/GameStarter/Card"


def median_and_worst(values):
    return statistics.median(values), max(values)


def cold_starts(binaries, folder, server, runs):
    data = os.path.join(folder, "client-data")
    first = Client(binaries, folder, data, server.url, ["--headless"], virtual_clock=False)
    first.shown("MainUI/Panels/Login/LoginButton")
    first.must("type", path="MainUI/Panels/Login/LoginInput", text=server.login)
    first.must("type", path="MainUI/Panels/Login/PasswordInput", text=server.password)
    first.must("tap", path="MainUI/Panels/Login/LoginButton")
    first.shown(MENU)
    first.quit()
    totals, hashes, fades, backgrounds = [], [], [], []
    for _ in range(runs):
        started = time.perf_counter()
        client = Client(binaries, folder, data, server.url, ["--headless"], virtual_clock=False)
        client.wait("signedIn")
        signed_in = time.perf_counter()
        client.wait("visible", MENU)
        # Fully shown: the menu's fade-in is over (the background's slower cross-fade may still run).
        while client.state("MainUI/Panels/MainMenu")["alpha"] < 1:
            client.must("advance", frames=1)
        shown = time.perf_counter()
        client.wait("noFade")
        backgrounds.append(time.perf_counter() - started)
        client.quit()
        login = [r for r in server.requests() if r["route"] == "/api/login"][-1]
        if login["status"] != 200:
            fail(f"the remembered sign-in answered {login['status']}")
        totals.append(shown - started)
        hashes.append(login["durationMs"] / 1000)
        fades.append(shown - signed_in)
    return totals, hashes, fades, backgrounds


def playability_round_trip(server):
    token = server.api("/api/login", {"login": server.login, "password": server.password})["tokenData"]["accessToken"]
    latitude, longitude = Client.POSITION
    times = []
    for _ in range(20):
        started = time.perf_counter()
        server.api("/api/games/playability", {"gameType": 0, "latitude": latitude, "longitude": longitude}, token)
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def marker_to_popup(binaries, folder, server, runs):
    client = Client(binaries, folder, os.path.join(folder, "client-data"), server.url, ["--headless"],
                    virtual_clock=False, camera="synthetic")
    client.shown(MENU)
    client.must("tap", path=MENU)
    client.shown("MainUI/Panels/Ar/GamesButton")
    frames, seconds = [], []
    for _ in range(runs):
        # Timed here, not by the client's clock: the first frame's time step also holds the idle time before it.
        started = time.perf_counter()
        client.must("markers", markers=[{"id": 0, "x": 320, "y": 240, "size": 200}])
        answer = client.wait("visible", STARTER + "/ConfirmButton")
        seconds.append(time.perf_counter() - started)
        frames.append(answer["frames"])
        client.must("markers", markers=[])
        client.wait("noRequestPending")
        client.must("tap", path=STARTER + "/DenyButton")
        # The marker is lost after its grace period; the next showing is a new sighting.
        client.must("advance", seconds=1)
    client.quit()
    return frames, seconds


def journey_memory(binaries, folder):
    journey = subprocess.Popen([sys.executable, os.path.join(ROOT, "tests", "e2e", "journey", "journey.py"),
                                binaries.client, binaries.server, binaries.content, folder],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    peaks = {}

    def clients():
        for task in os.listdir(f"/proc/{journey.pid}/task"):
            with open(f"/proc/{journey.pid}/task/{task}/children") as children:
                yield from children.read().split()

    def sample():
        while journey.poll() is None:
            try:
                for pid in clients():
                    with open(f"/proc/{pid}/status") as status:
                        fields = dict(line.split(":", 1) for line in status if ":" in line)
                    if fields["Name"].strip() != "markerplay":
                        continue
                    kilobytes = {key: int(fields[key].split()[0]) for key in ("RssAnon", "VmRSS")}
                    peak = peaks.setdefault(pid, {"RssAnon": 0, "VmRSS": 0})
                    for key, value in kilobytes.items():
                        peak[key] = max(peak[key], value)
            except (FileNotFoundError, ProcessLookupError, KeyError):
                pass  # a client ended between the listing and the reading
            time.sleep(0.02)

    sampler = threading.Thread(target=sample)
    sampler.start()
    output = journey.communicate()[0]
    sampler.join()
    if journey.returncode != 0:
        fail("the journey failed: " + output.strip())
    return list(peaks.values())


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    # The server allows 30 login attempts per address and minute.
    if not 1 <= runs <= 25:
        fail("RUNS must be 1 to 25 (the server's login limit)")
    binaries = Binaries(os.path.join(build, "bin", "markerplay"), os.path.join(build, "server", "markerplay-server"),
                        os.path.join(ROOT, "content"), tempfile.mkdtemp(prefix="markerplay-figures-"))
    try:
        server = Server(binaries, binaries.work)
        try:
            totals, hashes, fades, backgrounds = cold_starts(binaries, binaries.work, server, runs)
            round_trip = playability_round_trip(server)
            frames, seconds = marker_to_popup(binaries, binaries.work, server, runs)
        finally:
            server.stop()
        memory = journey_memory(binaries, os.path.join(binaries.work, "journey"))
    finally:
        shutil.rmtree(binaries.work, ignore_errors=True)

    total, worst = median_and_worst(totals)
    hashed, fade = statistics.median(hashes), statistics.median(fades)
    print(f"cold start to the main menu fully shown, remembered credentials, {runs} runs:")
    print(f"  median {total * 1000:.0f} ms, slowest {worst * 1000:.0f} ms (target <= 1200 ms)")
    print(f"  of which the server's password hash {hashed * 1000:.0f} ms, the fades {fade * 1000:.0f} ms, "
          f"the client's own start-up {(total - hashed - fade) * 1000:.0f} ms (medians)")
    print(f"  the background's 1 s cross-fade is over {statistics.median(backgrounds) * 1000:.0f} ms after the start")
    budget = math.ceil(round_trip / FRAME) + 3
    frame_median, frame_worst = median_and_worst(frames)
    print(f"marker in view to start popup visible, {runs} showings:")
    print(f"  median {frame_median:.0f} frames ({statistics.median(seconds) * 1000:.0f} ms), slowest {frame_worst} "
          f"frames ({max(seconds) * 1000:.0f} ms); loopback round trip {round_trip * 1000:.1f} ms, "
          f"so the target is <= {budget} frames")
    print("  (the wall time includes the synthetic camera drawing the new scene in the first frame, a cost of the test"
          " camera, not of the client)")
    for n, peak in enumerate(memory, 1):
        print(f"journey client run {n}: peak RssAnon {peak['RssAnon'] / 1024:.1f} MB (target <= 96 MB), "
              f"peak VmRSS {peak['VmRSS'] / 1024:.1f} MB")


main()
