"""What the player sees through the camera, one short scenario each: the real client films a recorded clip
(`--camera clip:`) on the real clock against the real game server.

Run by ctest, one scenario a test:
    markers.py CLIENT SERVER CONTENT WORKDIR SCENARIO CLIP_MAKER
"""
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_support import Binaries, Client, Server, fail  # noqa: E402

BINARIES = Binaries.from_argv()
WORK, SCENARIO, CLIP_MAKER = BINARIES.work, sys.argv[5], sys.argv[6]
MENU = "MainUI/Panels/MainMenu"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
PLAYABILITY = "/api/games/playability"
MEMO_MARKER, QUIZ_MARKER = 0, 1
# A landscape frame on the portrait screen: only its middle 135 columns (92 to 227) are shown.
FRAME = "320x240"
IN_VIEW = "@160,120,80"
OFF_SCREEN = "@40,120,60"


def clip(fps, segments, light=1.0):
    os.makedirs(WORK, exist_ok=True)
    path = os.path.join(WORK, "camera.y4m")
    subprocess.run([CLIP_MAKER, path, FRAME, str(fps), str(light), *segments], check=True)
    return "clip:" + path


def far_from_every_game(server, binaries):
    """The demo user, with every game's marker location on another continent: every playability check refuses."""
    facts = server.admin("seed-demo", "--lat", "10", "--lon", "10")
    server.login, server.password = facts["DEMO_LOGIN"], facts["DEMO_PASSWORD"]


def camera_view(camera, seed=None, window=False):
    """Signed in, in the camera view, filming the clip; in a window (under a display) when asked."""
    server = Server(BINARIES, WORK, seed=seed)
    client = Client(BINARIES, WORK, os.path.join(WORK, "client-data"), server.url, virtual_clock=False, camera=camera,
                    extra_args=("--window",) if window else ())
    client.sign_in(server)
    client.must("tap", path=MENU + "/ScanButton")
    client.shown_real("MainUI/Panels/Ar/GamesButton")
    return server, client


def offered(client):
    return client.must("state", path=STARTER + "/Title")["text"] if visible(client, STARTER + "/ConfirmButton") else None


def visible(client, path):
    return client.must("state", path=path)["visible"]


def playability_checks(server):
    return sum(1 for entry in server.requests() if entry.get("route") == PLAYABILITY)


def refusals_shown(client):
    return [o for o in client.visible() if o["path"].startswith("MainUI/Popups/") and o["path"].endswith("/Card/Title")
            and o.get("text") == BINARIES.config("GameMessages.json")["unplayableGameTitle"]]


def eventually(client, what, seconds):
    """Runs the client on the real clock until `what()` holds, failing after `seconds`."""
    began = time.monotonic()
    while not what():
        if time.monotonic() - began > seconds:
            fail(f"not within {seconds} s: {what.__doc__}")
        client("wait", until="noFade", timeout=0.1)
        time.sleep(0.05)


def never(client, what, seconds):
    """Runs the client on the real clock for `seconds`, failing the moment `what()` holds."""
    began = time.monotonic()
    while time.monotonic() - began < seconds:
        if what():
            fail(f"after {time.monotonic() - began:.1f} s: {what.__doc__}")
        client("wait", until="noFade", timeout=0.1)
        time.sleep(0.05)


def loopback_round_trip(server):
    """Seconds one playability check takes from this process to the server and back (the median of five)."""
    token = server.api("/api/login", {"login": server.login, "password": server.password})["tokenData"]["accessToken"]
    times = []
    for _ in range(5):
        began = time.monotonic()
        server.api(PLAYABILITY, {"gameType": MEMO_MARKER, "latitude": 0, "longitude": 0}, token=token)
        times.append(time.monotonic() - began)
    return sorted(times)[len(times) // 2]


def entering_marker_opens_popup(fps=30, lead=300):
    """A marker entering the view opens its start popup within 3 clip frames of the loopback round trip, and is
    found in the first frame it is in: the client runs one frame at a time, and after each one says which camera
    frame it analysed, what it found there and whether the popup shows."""
    server, client = camera_view(clip(fps, ["%d:" % lead, "%d:%d%s" % (30 * fps, MEMO_MARKER, IN_VIEW)]))
    trace = []
    began = time.monotonic()
    while not trace or not trace[-1]["popup"]:
        if time.monotonic() - began > 20:
            fail(f"no start popup within 20 s; last camera frame {trace[-1]['frame'] if trace else None}")
        client.must("advance", frames=1)
        camera = client.must("camera")
        trace.append({"at": time.monotonic(), "wall": time.time(), "frame": int(camera["frame"]),
                      "found": str(MEMO_MARKER) in camera["markers"].split(),
                      "popup": visible(client, STARTER + "/ConfirmButton")})
    if trace[0]["frame"] > lead:
        fail(f"the marker was already in view (camera frame {trace[0]['frame']}) when the camera view showed")
    entered = next(t for t in trace if t["frame"] > lead)
    found = next((t for t in trace if t["found"]), None)
    if found is None or found["frame"] != entered["frame"]:
        fail(f"the marker entered in camera frame {lead + 1}; frame {entered['frame']} was analysed first and "
             f"it was found in {found['frame'] if found else 'none'}")
    round_trip = loopback_round_trip(server)
    delay = trace[-1]["at"] - entered["at"]
    asked = next(r["ts"] / 1000 for r in server.requests() if r.get("route") == PLAYABILITY) - entered["wall"]
    print(f"entered in camera frame {lead + 1}, analysed and found in {entered['frame']}; the server was asked "
          f"{asked * 1000:.0f} ms and the popup shown {delay * 1000:.0f} ms after it was analysed; "
          f"loopback round trip {round_trip * 1000:.1f} ms")
    if delay > round_trip + 3 / fps:
        fail(f"the popup took {delay * 1000:.0f} ms, more than the round trip ({round_trip * 1000:.1f} ms) "
             f"and 3 frames at {fps} fps")
    client.quit()


def declined_marker_stays_declined(fps):
    """A still marker after "NIE TERAZ" brings no new popup for 10 s, at the clip's frame rate."""
    server, client = camera_view(clip(fps, ["30:%d%s" % (MEMO_MARKER, IN_VIEW)]))
    client.wait_real("visible", path=STARTER + "/ConfirmButton")
    if offered(client) != "Memo":
        fail(f"the Memo marker offers {offered(client)!r}")
    client.must("tap", path=STARTER + "/DenyButton")

    def popup_back():
        """the start popup is back for the marker that was declined"""
        return visible(client, STARTER + "/ConfirmButton")
    never(client, popup_back, 10)
    if playability_checks(server) != 1:
        fail(f"{playability_checks(server)} playability checks for one sighting of a still marker")
    client.quit()


def off_screen_opens_nothing():
    """A marker in the part of the frame the screen crops away opens nothing."""
    server, client = camera_view(clip(30, ["30:%d%s" % (MEMO_MARKER, OFF_SCREEN)]))

    def opened():
        """the marker off the screen opened a start popup"""
        return visible(client, STARTER + "/ConfirmButton") or playability_checks(server) > 0
    never(client, opened, 5)
    client.quit()


def dim_marker_opens_its_game():
    """A marker in a dim room (a third of the light) opens its game."""
    _, client = camera_view(clip(30, ["30:%d%s" % (MEMO_MARKER, IN_VIEW)], light=0.3))
    client.wait_real("visible", path=STARTER + "/ConfirmButton", seconds=15)
    if offered(client) != "Memo":
        fail(f"the dim Memo marker offers {offered(client)!r}")
    client.quit()


def one_refusal_one_popup():
    """A sighting the server refuses shows one "Gra niedostępna", however long the marker stays."""
    server, client = camera_view(clip(30, ["30:%d%s" % (MEMO_MARKER, IN_VIEW)]), seed=far_from_every_game)

    def refused():
        """the refusal is shown"""
        return bool(refusals_shown(client))
    eventually(client, refused, 15)

    def piled_up():
        """more than one refusal popup is on screen"""
        return len(refusals_shown(client)) > 1
    never(client, piled_up, 3)
    if len(refusals_shown(client)) != 1 or playability_checks(server) != 1:
        fail(f"{len(refusals_shown(client))} refusal popups for {playability_checks(server)} playability checks")
    client.quit()


def second_marker_waits():
    """A second marker coming into view under the open start popup does not change it; it is offered next."""
    memo, quiz = "%d@160,70,60" % MEMO_MARKER, "%d@160,170,60" % QUIZ_MARKER
    _, client = camera_view(clip(10, ["10:" + memo, "150:%s+%s" % (memo, quiz)]))
    client.wait_real("visible", path=STARTER + "/ConfirmButton")
    if offered(client) != "Memo":
        fail(f"the first marker offers {offered(client)!r}")

    def changed():
        """the open start popup changed to the second marker's game"""
        return offered(client) != "Memo"
    never(client, changed, 3)
    client.must("tap", path=STARTER + "/DenyButton")
    client.must("advance", frames=2)
    if offered(client) != "Quiz":
        fail(f"after declining Memo the popup offers {offered(client)!r}, not the waiting Quiz")
    client.quit()


def png_pixels(path):
    """The RGB(A) rows of an 8-bit, non-interlaced PNG such as the client's screenshots: (width, height, rows)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6) or header[6] != 0:
        fail(f"{path}: not an 8-bit RGB(A) PNG")
    step = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


# A pixel shows the camera when it is within this many grey levels of the filmed level, over a black picture and
# over a white one: whatever lies over it is then at most 8 / 127.5 (about 6 %) opaque.
SHOWING_LEVELS = 8


def camera_share(black_shot, white_shot):
    """The share of the screen's pixels where the camera picture shows, from screenshots over black and white."""
    _, _, dark = png_pixels(black_shot)
    _, _, light = png_pixels(white_shot)
    total = showing = 0
    for dark_row, light_row in zip(dark, light):
        for d, w in zip(dark_row, light_row):
            total += 1
            showing += max(d) <= SHOWING_LEVELS and min(w) >= 255 - SHOWING_LEVELS
    return showing / total


def camera_picture_shows(window=False):
    """Once the camera view has faded in, the camera picture shows over at least 90 % of the client's screen,
    headless or in a window: the clip films black and then white, a screenshot is taken over each, and a pixel
    counts where it is the filmed level. One pair is taken as soon as the panel shows, one after the background's
    cross-fade."""
    black, white = 45, 45
    server, client = camera_view(clip(30, ["%d:=0" % black, "%d:=255" % white]), window=window)

    def photographs(moment):
        shots = {}
        began = time.monotonic()
        while len(shots) < 2:
            if time.monotonic() - began > 20:
                fail(f"no screenshot over both the black and the white camera frames within 20 s ({moment})")
            client.must("advance", frames=1)
            level = "black" if (int(client.must("camera")["frame"]) - 1) % (black + white) < black else "white"
            if level not in shots:
                shots[level] = os.path.join(WORK, client.photograph(f"{moment}-{level}"))
        return camera_share(shots["black"], shots["white"])

    early = photographs("shown")
    client.must("advance", seconds=1.1)
    settled = photographs("settled")
    print(f"the camera picture shows over {early:.1%} of the screen as the panel shows and {settled:.1%} once the "
          f"background has faded")
    if settled < 0.9:
        fail(f"the camera picture shows over only {settled:.1%} of the screen after the fade")
    client.quit()


SCENARIOS = {
    "camera_picture": camera_picture_shows,
    "camera_picture_window": lambda: camera_picture_shows(window=True),
    "entering_opens_popup": entering_marker_opens_popup,
    "declined_still_10fps": lambda: declined_marker_stays_declined(10),
    "declined_still_15fps": lambda: declined_marker_stays_declined(15),
    "declined_still_30fps": lambda: declined_marker_stays_declined(30),
    "off_screen": off_screen_opens_nothing,
    "dim": dim_marker_opens_its_game,
    "one_refusal": one_refusal_one_popup,
    "second_marker": second_marker_waits,
}

if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    SCENARIOS[SCENARIO]()
    print(f"{SCENARIO}: passed")
