#!/usr/bin/env python3
"""Many games in a row: the real client on the virtual clock against the real server, run by hand (not by ctest).

    bench/soak/soak.py [BUILD_DIR] [GAMES]        (default: build/dev, 200 games)

Each game is a Memo started by its marker (filmed by a 160 x 120 synthetic camera, so that each frame's marker
search stays cheap), left to run out its 180-second clock (no pair found, score 0), its
result stored, and continued back to the camera view. Every 20 games the client's open descriptors and resident
memory are read from /proc; they must stay flat after the first sample, every result must be stored, and the log
must hold no warning that the first game did not already produce.
"""
import os
import re
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "support"))
from e2e_support import Binaries, Client, Server, fail  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "dev"))
GAMES = int(sys.argv[2]) if len(sys.argv) > 2 else 200
SAMPLE_EVERY = 20
# Growth allowed between the first sample and the last: allocator slack, not a per-game cost.
ALLOWED_ANON_GROWTH_KIB = 4096
STARTER = "MainUI/FixedPopups/GameStarter/Card"
AR = "MainUI/Panels/Ar/GamesButton"


def warnings(log):
    """The distinct warnings of a log, numbers blanked so that counters and times do not tell them apart."""
    return {re.sub(r"\d+", "#", line) for line in log.splitlines() if line.startswith("warning: ")}


def play_one(client):
    client.must("markers", markers=[{"id": 0, "x": 80, "y": 60, "size": 80}])
    client.wait_real("visible", path=STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    client.wait_real("noRequestPending")
    client.must("tap", path=STARTER + "/ConfirmButton")
    client.shown_real("MainUI/Panels/GameStart/StartButton")
    client.must("tap", path="MainUI/Panels/GameStart/StartButton")
    client.must("wait", until="visible", path="Memo/Board/Card01")
    client.must("advance", seconds=181)
    client.shown("MainUI/Panels/Finished/ContinueButton")
    client.wait_real("noRequestPending")
    client.must("tap", path="MainUI/Panels/Finished/ContinueButton")
    client.shown(AR)


def main():
    work = tempfile.mkdtemp(prefix="markerplay-soak-")
    binaries = Binaries(os.path.join(BUILD, "bin", "markerplay"), os.path.join(BUILD, "server", "markerplay-server"),
                        os.path.join(ROOT, "content"), work)
    server = Server(binaries, work)
    try:
        client = Client(binaries, work, os.path.join(work, "client-data"), server.url, camera="synthetic@160x120")
        client.shown_real("MainUI/Panels/Login/LoginButton")
        client.wait_real("noRequestPending")
        client.must("type", path="MainUI/Panels/Login/LoginInput", text=server.login)
        client.must("type", path="MainUI/Panels/Login/PasswordInput", text=server.password)
        client.must("tap", path="MainUI/Panels/Login/LoginButton")
        client.shown_real("MainUI/Panels/MainMenu/ScanButton")
        client.must("tap", path="MainUI/Panels/MainMenu/ScanButton")
        client.shown(AR)

        began = time.monotonic()
        first_game_warnings = None
        samples = []
        for game in range(1, GAMES + 1):
            play_one(client)
            if game == 1:
                first_game_warnings = warnings(client.log_text())
            if game % SAMPLE_EVERY == 0:
                sample = {"game": game, **client.memory(), "wallSeconds": round(time.monotonic() - began, 1)}
                samples.append(sample)
                print(sample, flush=True)
        client.quit()

        stored = server.results()
        if len(stored) != GAMES:
            fail(f"{GAMES} games stored {len(stored)} results")
        new_warnings = warnings(client.log_text()) - first_game_warnings
        if new_warnings:
            fail(f"warnings the first game did not produce: {sorted(new_warnings)}")
        if samples:
            first, last = samples[0], samples[-1]
            if last["fds"] > first["fds"] or last["rssAnonKiB"] - first["rssAnonKiB"] > ALLOWED_ANON_GROWTH_KIB:
                fail(f"the client grew from {first} to {last}")
        print(f"soak: {GAMES} games, {len(stored)} results stored, {time.monotonic() - began:.0f} s; "
              f"warnings of the first game only: {sorted(first_game_warnings)}")
    finally:
        server.stop()


main()
