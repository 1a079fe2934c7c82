"""The figures a phone's player feels, for the browser build beside the desktop client, in one run:

  - cold start to the main menu with remembered credentials, and the first start without a cache (the browser with
    a fresh profile, so nothing is cached; the desktop with an empty data folder), to the login form;
  - a marker coming into the camera's view to the start popup it opens: frames and milliseconds;
  - the camera view with tracking: the intervals between the browser's frames over 30 s (p50, p99) and the game's
    frames a second;
  - the tab's memory (JavaScript and WebAssembly heaps) at its peak over a sign-in, the camera view and a game.

    page_figures.py CLIENT SERVER CONTENT WORKDIR PAGE_DIR CLIPS_DIR [--repeat N]

Both clients run on the real clock against the real server on loopback; pin the run with taskset. The desktop's
synthetic camera films frames of the clips' size. Prints one JSON line of figures (seconds unless named otherwise).
"""
import json
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e", "support"))
from e2e_support import Binaries, Client, Server, WebClient, WebPage, fail  # noqa: E402
from players import play_memo  # noqa: E402

MENU = "MainUI/Panels/MainMenu"
LOGIN = "MainUI/Panels/Login"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
AR = "MainUI/Panels/Ar/GamesButton"


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def clip_size(clips):
    """The width and height of the clips' frames, from their header."""
    with open(os.path.join(clips, "none.y4m"), "rb") as clip:
        header = clip.readline().decode("ascii").split()
    return next(int(f[1:]) for f in header if f[0] == "W"), next(int(f[1:]) for f in header if f[0] == "H")


class Fronts:
    def __init__(self, binaries, server, page, size):
        self.binaries, self.server, self.page, self.size = binaries, server, page, size

    def desktop(self, data):
        client = Client(self.binaries, self.binaries.work, data, self.server.url, ["--headless"], virtual_clock=False,
                        camera="synthetic@%dx%d" % self.size)
        return client

    def web(self, data):
        # Answers once the browser is up (it places the device first): the clock below starts at the page's
        # navigation.
        return WebClient(self.page, self.binaries.work, data, self.server.url)


def timed(start, data, until):
    """From the app's launch: the desktop process started, or the browser (already up) opening the page."""
    client = start(data)
    began = time.monotonic()
    client.wait_real("visible", 60, path=until)
    return time.monotonic() - began, client


def cold_starts(start, folder):
    """The first start to the login form; after signing in, a second start to the main menu, signed in."""
    shutil.rmtree(folder, ignore_errors=True)
    first, client = timed(start, folder, LOGIN + "/LoginButton")
    client.sign_in(client.server)
    client.quit()
    remembered, client = timed(start, folder, MENU + "/ScanButton")
    client.wait_real("signedIn")
    return first, remembered, client


def marker_to_popup(client, marker, held):
    """From the camera view with nothing in it: frames and ms from the marker held up to its start popup."""
    client.must("tap", path=MENU + "/ScanButton")
    client.shown_real(AR)
    client.must("advance", seconds=1)
    first = client.must("camera")["frame"]
    began = time.monotonic()
    client.must("markers", markers=[held])
    frames = 0
    while not client.must("state", path=STARTER + "/ConfirmButton")["visible"]:
        frames += client.must("advance", frames=1)["frames"]
        if time.monotonic() - began > 20:
            fail("no start popup within 20 s of the marker")
    figures = {"ms": round((time.monotonic() - began) * 1000), "frames": frames,
               "cameraFrames": client.must("camera")["frame"] - first}
    client.must("markers", markers=[])
    return figures


def main():
    binaries = Binaries.from_argv()
    page_folder, clips = sys.argv[5], sys.argv[6]
    repeat = int(sys.argv[sys.argv.index("--repeat") + 1]) if "--repeat" in sys.argv else 3
    shutil.rmtree(binaries.work, ignore_errors=True)
    os.makedirs(binaries.work)
    server = Server(binaries, binaries.work, extra_args=("--web", page_folder))
    width, height = clip_size(clips)
    fronts = Fronts(binaries, server, WebPage(clips), (width, height))
    figures = {"desktop": {}, "browser": {}}
    try:
        for name, start in (("desktop", fronts.desktop), ("browser", fronts.web)):
            runs = []
            for n in range(repeat):
                def started(data, start=start):
                    client = start(data)
                    client.server = server
                    return client
                first, remembered, client = cold_starts(started, os.path.join(binaries.work, f"{name}-{n}"))
                held = {"id": 0, "x": width // 2, "y": height // 2, "size": height // 3}
                popup = marker_to_popup(client, 0, held)
                runs.append((first, remembered, popup))
                if n < repeat - 1:
                    client.quit()
            figures[name]["firstStartToLoginForm"] = sorted(r[0] for r in runs)
            figures[name]["rememberedStartToMainMenu"] = sorted(r[1] for r in runs)
            figures[name]["markerToPopup"] = [r[2] for r in runs]
            if name == "browser":
                figures[name].update(camera_and_memory(client, binaries))
            client.quit()
    finally:
        server.stop()
    print(json.dumps(figures))


def camera_and_memory(client, binaries):
    """The camera view tracking a marker for 30 s, then a game: frame intervals and the heaps' peak."""
    peak = {"jsHeapBytes": 0, "wasmHeapBytes": 0}

    def sample():
        for key, value in client.must("memory").items():
            if key in peak:
                peak[key] = max(peak[key], value)

    sample()
    client.must("tap", path=STARTER + "/DenyButton")
    client.must("markers", markers=[{"id": 1}])
    client.must("advance", seconds=1)
    times = client.must("frameTimes", seconds=30)
    sample()
    intervals = times["intervalsMs"][1:]
    client.wait_real("visible", 20, path=STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    client.must("tap", path=STARTER + "/DenyButton")
    client.must("markers", markers=[{"id": 0}])
    client.wait_real("visible", 20, path=STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    client.wait_real("noRequestPending")
    client.must("advance", seconds=1)
    client.must("tap", path=STARTER + "/ConfirmButton")
    client.shown_real("MainUI/Panels/GameStart/StartButton")
    client.must("tap", path="MainUI/Panels/GameStart/StartButton")
    play_memo(client, binaries)
    sample()
    client.wait_real("visible", 20, path="MainUI/Panels/Finished/Score")
    sample()
    return {"cameraViewFrameIntervalMs": {"p50": round(percentile(intervals, 0.5), 2),
                                          "p99": round(percentile(intervals, 0.99), 2),
                                          "mean": round(statistics.mean(intervals), 2)},
            "cameraViewGameFramesPerSecond": round(times["gameFrames"] / 30, 1),
            "peakMemory": peak}


main()
