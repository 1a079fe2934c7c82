"""The faults a player meets, each a short scenario of the real client against the real game server.

Run by ctest, one scenario a test:
    faults.py CLIENT SERVER CONTENT WORKDIR SCENARIO
    faults.py - SERVER CONTENT WORKDIR SCENARIO --web PAGE_DIR CLIPS_DIR [--screen WIDTHxHEIGHT[@RATIO]] [--touch]
With --web the browser build plays it in headless Chromium on the virtual clock, its page from a server of its own
behind a front that passes the rest on to the scenario's server, so that server may be down, slow or a fake.
"""
import functools
import os
import shutil
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_support import Binaries, Client, HttpForwarder, PageHost, Server, WebPage, fail, free_port  # noqa: E402

BINARIES = Binaries.from_argv()
WORK, SCENARIO = BINARIES.work, sys.argv[5]
WEB = WebPage.from_options(sys.argv[6:])
LOGIN_PANEL = "MainUI/Panels/Login"
MENU = "MainUI/Panels/MainMenu"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
RETRY_POPUP = "MainUI/FixedPopups/RetryPopup/Card"
LOADING_POPUP = "MainUI/FixedPopups/LoadingPopup/Card"
UNKNOWN_VERSION = "MainUI/Panels/UnknownVersion"
SESSION_EXPIRED = "MainUI/Panels/SessionExpired"
PERMISSIONS = "MainUI/Panels/Permissions"
REWARDS = "MainUI/Panels/Rewards"
FINISHED = "MainUI/Panels/Finished"
MEMO_BOARD = "Memo/Board"
MEMO_MARKER_ID, QUIZ_MARKER_ID = 0, 1
# A small camera frame, so that the game clocks run out quickly on the virtual clock.
CAMERA = "synthetic@160x120"
# Inside the middle 67 columns that the portrait screen shows of the frame.
IN_VIEW = {"x": 80, "y": 60, "size": 56}
# Request types as the error messages are keyed.
REFRESH_SESSION, GET_REWARDS, VERSION = 1, 5, 7
# What the HTTP client reports when no answer came: refused, cut or timed out.
NO_ANSWER = 0


def client_for(url):
    data = os.path.join(WORK, "client-data")
    if WEB:
        return page_host().client(data, url)
    return Client(BINARIES, WORK, data, url, camera=CAMERA)


@functools.cache
def page_host():
    return PageHost(BINARIES, WORK, *WEB)


def message_popups(client):
    """The texts of the message popups on screen, oldest first."""
    objects = client.must("visible")["objects"]
    return [o.get("text") for o in objects
            if o["path"].startswith("MainUI/Popups/") and o["path"].endswith("/Card/Text")]


def expect_one_message(client, expected, during):
    client.must("advance", frames=2)
    shown = message_popups(client)
    if shown != [expected]:
        fail(f"{during}: the popups say {shown}, not only {expected!r}")


def photograph(client, moment):
    """The screen once still, as moments/MOMENT.png below the scenario's folder."""
    client.must("wait", until="noFade", timeout=5)
    client.photograph(moment)


def accept_messages(client):
    for path in [o["path"] for o in client.must("visible")["objects"]
                 if o["path"].startswith("MainUI/Popups/") and o["path"].endswith("/Card/Accept")]:
        client.must("tap", path=path)
    client.must("advance", frames=2)
    if message_popups(client):
        fail(f"message popups stay after their accept buttons: {message_popups(client)}")


def requests(server, route):
    """The requests of one route the server has answered, in order."""
    return [entry for entry in server.requests() if entry.get("route") == route]


def visible(client, path):
    return client.must("state", path=path)["visible"]


def sign_in(client, server):
    client.sign_in(server)


def offered_by_marker(client, marker):
    """From the main menu: the camera view, the marker held up; the game the start popup offers."""
    client.must("tap", path=MENU + "/ScanButton")
    client.shown("MainUI/Panels/Ar/GamesButton")
    client.must("markers", markers=[{"id": marker, **IN_VIEW}])
    client.wait_real("visible", path=STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    client.wait_real("noRequestPending")
    client.must("advance", seconds=1)
    return client.must("state", path=STARTER + "/Title")["text"]


def start_memo(client):
    """From the main menu to a running Memo: camera view, marker, start popup, START."""
    if offered_by_marker(client, MEMO_MARKER_ID) != "Memo":
        fail("the Memo marker does not offer Memo")
    client.must("tap", path=STARTER + "/ConfirmButton")
    client.shown_real("MainUI/Panels/GameStart/StartButton")
    client.must("tap", path="MainUI/Panels/GameStart/StartButton")
    client.must("wait", until="visible", path=MEMO_BOARD + "/Card01")


def open_rewards(client):
    client.must("tap", path=MENU + "/RewardsButton")
    client.shown_real(REWARDS + "/Title")
    client.wait_real("noRequestPending")
    client.must("tap", path=REWARDS + "/BackButton")
    client.shown(MENU + "/RewardsButton")


def server_down_at_start():
    """No server at start: the version check fails visibly, and checking again once it is up goes on."""
    port = free_port()
    client = client_for(f"http://127.0.0.1:{port}")
    client.shown_real(UNKNOWN_VERSION + "/RetryButton")
    expect_one_message(client, BINARIES.error_message(VERSION, NO_ANSWER), "the version check without a server")
    photograph(client, "no-server")
    accept_messages(client)
    # Checking again while it is still down fails the same way, and nothing piles up.
    client.must("tap", path=UNKNOWN_VERSION + "/RetryButton")
    client.wait_real("noRequestPending")
    expect_one_message(client, BINARIES.error_message(VERSION, NO_ANSWER), "checking again without a server")
    accept_messages(client)

    server = Server(BINARIES, WORK, port=port)
    try:
        client.must("tap", path=UNKNOWN_VERSION + "/RetryButton")
        sign_in(client, server)
        if requests(server, "/api/version")[-1]["status"] != 200:
            fail("the version check after the server came up did not succeed")
        client.quit()
    finally:
        server.stop()
    return "version failure shown twice, recovered on the check after the server came up, signed in"


def server_restarted_before_result():
    """The server goes away during a game: the retry popup, the server back, one retry, one stored result."""
    server = Server(BINARIES, WORK)
    try:
        client = client_for(server.url)
        sign_in(client, server)
        start_memo(client)
        server.stop()
        # The game's clock runs out with no pair found.
        client.must("advance", seconds=185)
        client.shown(FINISHED + "/Score")
        client.wait_real("noRequestPending")
        client.shown(RETRY_POPUP + "/RetryButton")
        photograph(client, "retry-popup")
        if message_popups(client):
            fail(f"a failed result shows a message popup besides the retry popup: {message_popups(client)}")
        score = client.must("state", path=FINISHED + "/Score")["text"]

        server.start()
        client.must("tap", path=RETRY_POPUP + "/RetryButton")
        client.wait_real("noRequestPending", 15)
        client.must("advance", frames=2)
        if visible(client, RETRY_POPUP):
            fail("the retry popup stays after a retry that succeeded")
        results = server.results()
        if len(results) != 1 or str(results[0]["score"]) != score or results[0]["gameType"] != "memo":
            fail(f"the server holds {results} after one retried Memo result scoring {score}")
        if [r["status"] for r in requests(server, "/api/games/result")] != [200]:
            fail(f"the result reached the server as {requests(server, '/api/games/result')}")
        client.quit()
    finally:
        server.stop()
    return f"retry popup while the server was down; one retry after the restart stored exactly one result ({score})"


class Proxy:
    """A loopback TCP proxy in front of the server that passes, delays, stalls or cuts what the client sends."""

    def __init__(self, target_port):
        self.target_port = target_port
        self.mode, self.delay = "pass", 0.0
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.url = f"http://127.0.0.1:{self.listener.getsockname()[1]}"
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            downstream, _ = self.listener.accept()
            threading.Thread(target=self.carry, args=(downstream,), daemon=True).start()

    def carry(self, downstream):
        upstream = socket.create_connection(("127.0.0.1", self.target_port))
        threading.Thread(target=self.pump, args=(upstream, downstream), daemon=True).start()
        try:
            while data := downstream.recv(65536):
                if self.mode == "cut":
                    break
                if self.mode == "stall":
                    continue  # swallowed: the server never hears of it and never answers
                if self.mode == "delay":
                    time.sleep(self.delay)
                upstream.sendall(data)
        except OSError:
            pass
        for end in (downstream, upstream):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            end.close()

    @staticmethod
    def pump(source, target):
        try:
            while data := source.recv(65536):
                target.sendall(data)
        except OSError:
            pass
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def slow_server():
    """Answers that come late, never or cut off: the time-out, the error path, a queue that goes on."""
    server = Server(BINARIES, WORK)
    proxy = Proxy(server.port)
    try:
        client = client_for(proxy.url)
        sign_in(client, server)

        proxy.mode, proxy.delay = "delay", 1.5
        client.must("tap", path=MENU + "/RewardsButton")
        client.wait_real("noRequestPending", 8)
        client.shown(REWARDS + "/Title")
        client.must("tap", path=REWARDS + "/BackButton")
        client.shown(MENU + "/RewardsButton")

        proxy.mode = "stall"
        client.must("tap", path=MENU + "/RewardsButton")
        client.must("advance", frames=3)
        if not visible(client, LOADING_POPUP):
            fail("no loading popup while the rewards request is in flight")
        waited = client.wait_real("noRequestPending", 20)
        if not 9 <= waited <= 15:
            fail(f"the stalled request ended after {waited:.1f} s, not at the 10-second time-out")
        expect_one_message(client, BINARIES.error_message(GET_REWARDS, NO_ANSWER), "a timed-out rewards request")
        photograph(client, "timed-out")
        if visible(client, LOADING_POPUP):
            fail("the loading popup stays after the timed-out request")
        accept_messages(client)
        client.shown(MENU + "/RewardsButton")

        proxy.mode = "cut"
        client.must("tap", path=MENU + "/RewardsButton")
        client.wait_real("noRequestPending", 8)
        expect_one_message(client, BINARIES.error_message(GET_REWARDS, NO_ANSWER), "a cut rewards request")
        accept_messages(client)

        proxy.mode = "pass"
        open_rewards(client)
        if visible(client, LOADING_POPUP):
            fail("the loading popup stays after the queue emptied")
        client.quit()
    finally:
        server.stop()
    return f"a 1.5 s delay answered; a stalled request timed out after {waited:.1f} s with its message; a cut one " \
           "failed at once; the loading popup went away; the next request succeeded"


class FakeServer(HttpForwarder):
    """Forwards to the real server, except for answers put in its way, each used once."""

    def __init__(self, target):
        self.target = target
        self.faults = {}
        super().__init__()

    def put(self, path, status, content_type, body):
        self.faults.setdefault(path, []).append((status, content_type, body))

    def base_for(self, path):
        return self.target

    def planted(self, path):
        queued = self.faults.get(path)
        return queued.pop(0) if queued else None

    def pending(self):
        return {path: len(queue) for path, queue in self.faults.items() if queue}


def bad_answers():
    """Error statuses, bodies that do not parse, wrong content types and oversized bodies from a fake server."""
    server = Server(BINARIES, WORK)
    fake = FakeServer(server.url)
    try:
        fake.put("/api/version", 503, "text/plain", b"down for maintenance")
        client = client_for(fake.url)
        client.shown_real(UNKNOWN_VERSION + "/RetryButton")
        expect_one_message(client, BINARIES.error_message(VERSION, 503), "a 503 to the version check")
        accept_messages(client)
        client.must("tap", path=UNKNOWN_VERSION + "/RetryButton")
        client.shown_real(LOGIN_PANEL + "/LoginButton")

        # A login answered 200 with a body that is not JSON: logged, no popup, the user stays at the form.
        fake.put("/api/login", 200, "application/json", b'{"userId": "u", "tokenData": ')
        client.must("type", path=LOGIN_PANEL + "/LoginInput", text=server.login)
        client.must("type", path=LOGIN_PANEL + "/PasswordInput", text=server.password)
        client.must("tap", path=LOGIN_PANEL + "/LoginButton")
        client.wait_real("noRequestPending")
        client.must("advance", seconds=1)
        if message_popups(client) or not visible(client, LOGIN_PANEL + "/LoginButton"):
            fail(f"an unparsable login answer showed {message_popups(client)} or left the login form")
        if "The response to Login was not handled" not in client.log_text():
            fail("an unparsable login answer was not logged")
        client.must("tap", path=LOGIN_PANEL + "/LoginButton")
        client.shown_real(MENU + "/RewardsButton")

        undecodable = [
            ("an HTML page", 200, "text/html", b"<html><body>502 Bad Gateway</body></html>"),
            ("JSON of another shape", 200, "application/json", b'{"rewards": "none"}'),
            ("a JSON list", 200, "application/json", b"[1, 2, 3]"),
            ("binary noise", 200, "application/octet-stream", bytes(range(256)) * 64),
        ]
        for what, status, content_type, body in undecodable:
            logged = client.log_text().count("The response to GetRewards was not handled")
            fake.put("/api/rewards", status, content_type, body)
            client.must("tap", path=MENU + "/RewardsButton")
            client.wait_real("noRequestPending")
            client.must("advance", seconds=1)
            if message_popups(client) or visible(client, REWARDS + "/Title") or not visible(client, MENU):
                fail(f"rewards answered with {what}: popups {message_popups(client)}, the menu left")
            if client.log_text().count("The response to GetRewards was not handled") != logged + 1:
                fail(f"rewards answered with {what} was not logged once")

        failed = [
            ("a 500", 500, "application/json", b'{"error": "internal"}', 500),
            ("a 404 with an HTML page", 404, "text/html", b"<html>not found</html>", 404),
            ("a 429 with an empty body", 429, "text/plain", b"", 429),
            ("a 200 too large to take", 200, "application/json", b" " * (33 << 20), None),
        ]
        unknown = BINARIES.config("ErrorMessages.json")["unknownErrorMessage"]
        for what, status, content_type, body, code in failed:
            fake.put("/api/rewards", status, content_type, body)
            client.must("tap", path=MENU + "/RewardsButton")
            client.wait_real("noRequestPending")
            expected = BINARIES.error_message(GET_REWARDS, code) if code else unknown
            expect_one_message(client, expected, f"rewards answered with {what}")
            if status == 500:
                photograph(client, "status-500")
            accept_messages(client)
            client.shown(MENU + "/RewardsButton")

        if fake.pending():
            fail(f"answers never asked for: {fake.pending()}")
        # After all of it the queue still goes on and the list comes from the real server.
        open_rewards(client)
        client.quit()
    finally:
        fake.stop()
        server.stop()
    return "version 503 message then recovery; unparsable login logged, form kept; 4 undecodable reward bodies " \
           "logged with no popup; 500/404/429 their messages, an oversized body the unknown-error message; " \
           "the rewards list afterwards"


def session_refresh():
    """Idle past the access token's lifetime: refreshes keep the session; a revoked session expires visibly, also
    in the middle of a game, which ends with it."""
    settings = os.path.join(WORK, "server-settings.toml")
    with open(settings, "w") as toml:
        toml.write("[auth]\naccessTokenSeconds = 4\n")
    server = Server(BINARIES, WORK, extra_args=("--settings", settings))
    try:
        client = client_for(server.url)
        sign_in(client, server)
        signed_in_at = time.monotonic()
        # Idle: virtual time runs at about twice the real rate, so refreshes come every 1.8 s of real time.
        while time.monotonic() - signed_in_at < 5:
            client.must("advance", seconds=1)
            client.wait_real("noRequestPending")
            time.sleep(0.4)
        refreshes = requests(server, "/api/session/refresh")
        if len(refreshes) < 2 or any(r["status"] != 200 for r in refreshes):
            fail(f"idle past the token's lifetime the refreshes were {refreshes}")
        open_rewards(client)
        if requests(server, "/api/rewards")[-1]["status"] != 200:
            fail("after the first token's lifetime the rewards request was not authorized")

        # No refresh in flight, so no loading popup over the menu.
        client.wait_real("noRequestPending")
        client.must("advance", seconds=0.5)
        start_memo(client)
        client.must("tap", path=MEMO_BOARD + "/Card01")
        revoked = server.admin("revoke-sessions", "--login", server.login)
        if revoked != {"SESSIONS_REVOKED": "1"}:
            fail(f"revoke-sessions said {revoked}")
        client.must("advance", seconds=4)
        client.wait_real("noRequestPending")
        client.shown(SESSION_EXPIRED + "/AcceptButton")
        photograph(client, "session-expired")
        # The game ended with the session: its board is gone, its result posted once (refused when the access
        # token had run out by then, and then offered again).
        if client.send("state", path=MEMO_BOARD + "/Card01")["ok"]:
            fail("the Memo board outlives its screen behind the expired session")
        posted = [r["status"] for r in requests(server, "/api/games/result")]
        if posted not in ([200], [401]):
            fail(f"the game left for the expired session posted its result as {posted}")
        if posted == [401]:
            client.must("tap", path=RETRY_POPUP + "/CancelButton")
        expect_one_message(client, BINARIES.error_message(REFRESH_SESSION, 401), "a refused refresh")
        accept_messages(client)
        if client.seen(SESSION_EXPIRED + "/Title") < 0.9 or client.seen(SESSION_EXPIRED + "/AcceptButton") < 0.9:
            fail("the session-expired screen is covered")
        logins = len(requests(server, "/api/login"))
        client.must("tap", path=SESSION_EXPIRED + "/AcceptButton")
        client.shown_real(MENU + "/RewardsButton")
        if [r["status"] for r in requests(server, "/api/login")[logins:]] != [200]:
            fail("accepting the expired session did not log in again")
        # The new session refreshes again.
        before = len(requests(server, "/api/session/refresh"))
        client.must("advance", seconds=4)
        client.wait_real("noRequestPending")
        if [r["status"] for r in requests(server, "/api/session/refresh")[before:]] != [200]:
            fail("the session after the new login does not refresh")
        client.quit()
    finally:
        server.stop()
    return f"{len(refreshes)} refreshes past a 4 s token kept the session; after revoke-sessions the refresh's 401 " \
           "led to the session-expired screen and a new login, which refreshes again"


def devices(client):
    return client.must("devices")["running"]


def camera_revoked_mid_game():
    """The camera permission lost in a game and given back: notice, services stopped and started, a new login."""
    server = Server(BINARIES, WORK)
    try:
        client = client_for(server.url)
        sign_in(client, server)
        if devices(client) != {"tracking": True, "location": True}:
            fail(f"signed in, the device services are {devices(client)}")
        start_memo(client)
        client.must("tap", path=MEMO_BOARD + "/Card01")
        client.must("advance", seconds=0.5)
        in_game = client.memory()
        logins = len(requests(server, "/api/login"))

        client.must("permission", name="camera", granted=False)
        client.shown(PERMISSIONS + "/Title")
        photograph(client, "camera-lost")
        if devices(client) != {"tracking": False, "location": False}:
            fail(f"without the camera the device services are {devices(client)}")
        # Leaving the game's screen ended the game as its cancel popup does: board gone, result posted once.
        if client("state", path=MEMO_BOARD + "/Card01")["ok"]:
            fail("the Memo board outlives its screen behind the permissions notice")
        client.wait_real("noRequestPending")
        stored = server.results()
        if [r["gameType"] for r in stored] != ["memo"]:
            fail(f"the game left for the permissions notice stored {stored}")

        client.must("permission", name="camera", granted=True)
        client.shown_real(MENU + "/RewardsButton")
        client.wait_real("noRequestPending")
        if devices(client) != {"tracking": True, "location": True}:
            fail(f"with the camera back the device services are {devices(client)}")
        if [r["status"] for r in requests(server, "/api/login")[logins:]] != [200]:
            fail("the camera given back did not log in again")

        # No clock of the abandoned game runs on behind the menu.
        client.must("advance", seconds=185)
        client.wait_real("noRequestPending")
        if len(server.results()) != 1 or not visible(client, MENU + "/RewardsButton"):
            fail(f"after the abandoned game's three minutes the server holds {server.results()}")

        # Usable afterwards: the rewards list and a marker that offers its game.
        open_rewards(client)
        if offered_by_marker(client, QUIZ_MARKER_ID) != "Quiz":
            fail("after the camera came back the Quiz marker does not offer Quiz")
        client.must("tap", path=STARTER + "/DenyButton")
        # The Quiz marker is still filmed, and on a busy machine the page's detection, answering from its worker on
        # the real clock, can miss it for longer than the tracking grace; a marker found anew is offered anew, so
        # such offers are declined too before the menu is tapped.
        for _ in range(5):
            client.must("advance", frames=2)
            # A playability check in flight, or a popup fading in, is an offer too.
            client.wait_real("noRequestPending")
            client.must("wait", until="noFade", timeout=5)
            if not visible(client, STARTER + "/ConfirmButton"):
                break
            client.must("tap", path=STARTER + "/DenyButton")
        client.must("tap", path="MainUI/Panels/Ar/MenuButton")
        client.shown(MENU + "/RewardsButton")
        after_one = client.memory()

        # More losses and grants must cost nothing that stays.
        for _ in range(4):
            client.must("permission", name="camera", granted=False)
            client.shown(PERMISSIONS + "/Title")
            client.must("permission", name="camera", granted=True)
            client.shown_real(MENU + "/RewardsButton")
            client.wait_real("noRequestPending")
        after_five = client.memory()
        if client.memory_grew(after_one, after_five):
            fail(f"four more permission cycles grew the client from {after_one} to {after_five}")
        client.quit()
        if client.process.returncode != 0:
            fail(f"the client ended with {client.process.returncode}")
    finally:
        server.stop()
    return (f"notice shown, tracking and location stopped and started again, one new login; the game in progress "
            f"ended with the notice, its scene unloaded and its result stored once "
            f"{[(r['gameType'], r['score']) for r in stored]}; "
            f"memory in game {in_game}, after one cycle {after_one}, after five {after_five}")


SCENARIOS = {f.__name__: f for f in (server_down_at_start, server_restarted_before_result, slow_server, bad_answers,
                                     session_refresh, camera_revoked_mid_game)}


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    began = time.monotonic()
    outcome = SCENARIOS[SCENARIO]()
    print(f"{SCENARIO} ({time.monotonic() - began:.1f} s): {outcome}")


main()
