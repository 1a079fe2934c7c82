"""The real game server and the real client on the drive protocol, for the end-to-end scenarios.

    sys.path.insert(0, <this folder>)
    from e2e_support import Binaries, Server, Client, fail

Each scenario is run by ctest as SCENARIO.py CLIENT SERVER CONTENT WORKDIR [options]; Binaries.FromArgv reads them.
"""
import atexit
import http.client
import http.server
import json
import os
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request


def fail(message):
    sys.exit("scenario failed: " + message)


def free_port():
    """A loopback port nothing listens on now, for a server that is to come up there later."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# The client's request types by number, as app/NetworkSystem/Data/RequestType.h names them.
REQUEST_TYPES = ("Login", "RefreshSession", "CheckPlayability", "StartGame", "ProcessGameResult", "GetRewards",
                 "GetRewardIcon", "Version")


class Binaries:
    """Where the two programs, the content folder and the scenario's own folder are."""

    def __init__(self, client, server, content, work):
        self.client, self.server, self.content, self.work = client, server, content, work

    @staticmethod
    def from_argv(argv=None):
        client, server, content, work = (argv or sys.argv)[1:5]
        return Binaries(client, server, content, work)

    def config(self, *parts):
        """A configuration file of the content folder, read as JSON."""
        with open(os.path.join(self.content, "config", *parts), encoding="utf-8") as file:
            return json.load(file)

    def error_message(self, request_type, code):
        """The message the error configuration gives a failed request of that type (its number) with that
        status. The file names the type, or gives its number."""
        for entry in self.config("ErrorMessages.json")["errorMessages"]:
            if entry["requestType"] in (request_type, REQUEST_TYPES[request_type]):
                for message in entry["messages"]:
                    if message["errorCode"] == code:
                        return message["message"]
        fail(f"no configured message for request {request_type}, status {code}")


class Server:
    """The game server on a free loopback port with a fresh database seeded with the demo user."""

    def __init__(self, binaries, folder, extra_args=(), seed=None, port=0):
        """`seed(server, binaries)` fills the fresh database and sets `login` and `password`; by default the
        demo user, locations and reward rules. `port` 0 takes a free one."""
        self.binary = binaries.server
        self.folder, self.extra_args, self.port = folder, extra_args, port
        self.data = os.path.join(folder, "server-data")
        (seed or Server.seed_demo)(self, binaries)
        self.access_log = os.path.join(folder, "access.log")
        # A scenario that fails, or forgets, leaves no server behind it.
        atexit.register(self.stop)
        self.start()

    def start(self):
        """Serves the database; after `stop` the same one again at the same port, as a restarted server does."""
        port_file = os.path.join(self.folder, "port")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(os.path.join(self.folder, "server.log"), "a")
        self.process = subprocess.Popen(
            [self.binary, "serve", "--data-dir", self.data, "--address", "127.0.0.1", "--port", str(self.port),
             "--port-file", port_file, "--access-log", self.access_log, *self.extra_args],
            stdout=subprocess.DEVNULL, stderr=self.log)
        for _ in range(400):
            if os.path.exists(port_file) and open(port_file).read().strip():
                self.port = int(open(port_file).read().strip())
                self.url = f"http://127.0.0.1:{self.port}"
                try:
                    urllib.request.urlopen(self.url + "/healthz", timeout=1)
                    return
                except OSError:
                    pass
            time.sleep(0.05)
        fail("the server did not come up")

    def admin(self, command, *args, stdin=None):
        """An administration command on the server's database; the KEY=value lines it prints."""
        done = subprocess.run([self.binary, command, "--data-dir", self.data, *args], input=stdin,
                              capture_output=True, text=True)
        if done.returncode != 0:
            fail(f"markerplay-server {command} {' '.join(args)}: {done.stderr.strip()}")
        return dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)

    def seed_demo(self, binaries):
        facts = self.admin("seed-demo")
        self.login, self.password = facts["DEMO_LOGIN"], facts["DEMO_PASSWORD"]

    def api(self, path, body=None, token=None):
        """One call to the server's API as any HTTP client makes it; the answer's JSON."""
        headers = {"Content-Type": "application/json"}
        if token:
            headers["Authorization"] = "Bearer " + token
        request = urllib.request.Request(self.url + path, method="POST" if body is not None else "GET",
                                         data=json.dumps(body).encode() if body is not None else None,
                                         headers=headers)
        return json.load(urllib.request.urlopen(request, timeout=10))

    def rewards(self):
        """The demo user's rewards as the server itself lists them."""
        token = self.api("/api/login", {"login": self.login, "password": self.password})["tokenData"]["accessToken"]
        return self.api("/api/rewards", token=token)["rewards"]

    def results(self):
        """The demo user's stored game results, oldest first."""
        out = subprocess.run([self.binary, "list-results", "--data-dir", self.data, "--login", self.login],
                             check=True, capture_output=True, text=True).stdout
        return [json.loads(line) for line in out.splitlines() if line.strip()]

    def requests(self):
        """The requests the server has answered so far, from its access log. The server writes that log from a
        thread of its own, a little after it answers: a request of ours goes last, and once its line is there,
        so are the lines of every request answered before it."""
        def logged():
            if not os.path.exists(self.access_log):
                return []
            with open(self.access_log, encoding="utf-8") as log:
                whole = [line for line in log if line.endswith("\n")]
            return [entry for entry in map(json.loads, whole) if entry.get("event") == "request"]

        def probes(entries):
            return sum(1 for entry in entries if entry.get("route") == "/healthz")

        before = probes(logged())
        urllib.request.urlopen(self.url + "/healthz", timeout=10).read()
        began = time.monotonic()
        while True:
            entries = logged()
            if probes(entries) > before:
                return entries
            if time.monotonic() - began > 10:
                fail(f"the server's access log {self.access_log} did not show a request within 10 s")
            time.sleep(0.02)

    def stop(self):
        if not hasattr(self, "process"):
            return
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.log.close()


class Client:
    """The client on the drive protocol, on the virtual clock: one command out, one answer in."""

    # Where the device stands: the demo seed puts a marker location of every game there.
    POSITION = (52.2297, 21.0122)
    # A small synthetic camera frame keeps the marker tracking, which runs every frame, cheap.
    CAMERA = "synthetic@320x240"

    @staticmethod
    def marker_in_view(marker_id):
        """A marker held up square to the camera, in the middle of its frame."""
        return {"id": marker_id, "x": 160, "y": 120, "size": 100}

    def __init__(self, binaries, folder, data, url, extra_args=(), virtual_clock=True, camera=None):
        """`virtual_clock=False` runs frames on the real clock, 60 a second, as a player's phone does."""
        self.log_path = data + ".log"
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [binaries.client, "--content", binaries.content, "--data", data, "--server", url, "--drive", "-",
             *(["--virtual-clock"] if virtual_clock else []), "--camera", camera or Client.CAMERA,
             "--position", "%s,%s" % Client.POSITION, "--credential-store", "file", "--screenshots", folder,
             *extra_args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    # A tap aims only at what the player sees: at least this share of the object's rectangle not covered by
    # anything drawn after it.
    SEEN = 0.5

    def __call__(self, cmd, **fields):
        if cmd == "tap" and "path" in fields:
            seen = self.seen(fields["path"])
            if seen < Client.SEEN:
                # A player waits for the loading popup of a request in flight to go, and for it to fade out.
                began = time.monotonic()
                while time.monotonic() - began < 10 and not self.send("wait", until="noRequestPending",
                                                                       timeout=0.25)["ok"]:
                    time.sleep(0.02)
                self.send("wait", until="noFade", timeout=1)
                seen = self.seen(fields["path"])
            if seen < Client.SEEN:
                shown = [o["path"] for o in self.send("visible").get("objects", [])]
                fail(f"{fields['path']} is to be tapped, but the player sees {seen:.0%} of it; on screen: {shown}")
        return self.send(cmd, **fields)

    def send(self, cmd, **fields):
        self.process.stdin.write(json.dumps({"cmd": cmd, **fields}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            fail(f"the client ended during {cmd} {fields}; its log is {self.log_path}")
        return json.loads(line)

    def must(self, cmd, **fields):
        """The command's answer; the scenario fails, naming what is on screen, when it is refused."""
        answer = self(cmd, **fields)
        if not answer["ok"]:
            shown = [o["path"] for o in self("visible").get("objects", [])]
            fail(f"{cmd} {fields}: {answer['error']}; on screen: {shown}")
        return answer

    def state(self, path):
        return self.must("state", path=path)

    def states(self, paths):
        """The state of each object, read between the same two frames."""
        return [self.state(path) for path in paths]

    # However few frames a condition is given, a server answer it may wait for is given this many seconds of
    # the real clock: on a busy machine an answer may take longer than a virtual time-out's frames run.
    REAL_PATIENCE = 30

    def wait(self, until, path=None, timeout=60):
        """Runs frames until the condition holds, in short bursts with the real clock running between them; fails
        once both `timeout` seconds of the client's clock and REAL_PATIENCE seconds of the real one have passed."""
        fields = {"path": path} if path else {}
        began = time.monotonic()
        waited = 0.0
        while True:
            burst = 0.25 if waited >= timeout else min(0.25, timeout - waited)
            answer = self("wait", until=until, timeout=burst, **fields)
            if answer["ok"]:
                return answer
            waited += burst
            if waited >= timeout and time.monotonic() - began >= Client.REAL_PATIENCE:
                shown = [o["path"] for o in self("visible").get("objects", [])]
                fail(f"wait {until} {fields}: {answer['error']} (after {waited:.1f} s of the client's clock and "
                     f"{time.monotonic() - began:.1f} s of the real one); on screen: {shown}")
            time.sleep(0.02)

    def shown(self, path, timeout=60):
        """Waits until the object is visible and no fade runs any more."""
        self.wait("visible", path, timeout)
        self.wait("noFade", timeout=5)

    def wait_real(self, until, seconds=30, **fields):
        """Waits on the real clock for what a server exchange brings about, with frames running in short bursts
        meanwhile: the time-out of `wait` is virtual, and a busy machine's answer may take any number of frames.
        Returns the seconds waited."""
        began = time.monotonic()
        while time.monotonic() - began < seconds:
            if self("wait", until=until, timeout=0.25, **fields)["ok"]:
                return time.monotonic() - began
            time.sleep(0.02)
        shown = [o["path"] for o in self("visible").get("objects", [])]
        fail(f"still not {until} {fields} after {seconds} s; on screen: {shown}")

    def shown_real(self, path, seconds=30):
        """`shown` for a screen that a server's answer brings, waiting on the real clock."""
        self.wait_real("visible", seconds, path=path)
        self.must("wait", until="noFade", timeout=5)

    def log_text(self):
        """What the client has logged so far (also after `quit`)."""
        with open(self.log_path, encoding="utf-8", errors="replace") as text:
            return text.read()

    def memory(self):
        """Open descriptors and resident memory (anonymous and all, KiB) of the client, as the kernel counts them."""
        pid = self.process.pid
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status)
        return {"fds": len(os.listdir(f"/proc/{pid}/fd")), "rssAnonKiB": int(fields["RssAnon"].split()[0]),
                "rssKiB": int(fields["VmRSS"].split()[0])}

    @staticmethod
    def memory_grew(before, after):
        """Whether the client holds more between two `memory` readings than noise explains: a descriptor more, or
        4 MiB more of anonymous memory."""
        return after["fds"] > before["fds"] or after["rssAnonKiB"] - before["rssAnonKiB"] > 4096

    def sign_in(self, server):
        """From the start to the main menu through the login form, with the server's user."""
        form = "MainUI/Panels/Login"
        self.shown_real(form + "/LoginButton")
        self.wait_real("noRequestPending")
        self.must("type", path=form + "/LoginInput", text=server.login)
        self.must("type", path=form + "/PasswordInput", text=server.password)
        self.must("tap", path=form + "/LoginButton")
        self.shown_real("MainUI/Panels/MainMenu/RewardsButton")
        self.must("wait", until="signedIn")

    def settle(self, seconds=1):
        """Waits for the server's answers, then lets the screens they open fade in."""
        self.wait("noRequestPending")
        self.must("advance", seconds=seconds)

    def now(self):
        """The client's clock, in scaled seconds since it started."""
        return self.must("advance", frames=0)["time"]

    def visible(self):
        return self.must("visible")["objects"]

    def seen(self, path):
        """The share of the object's rectangle the player sees, from the frame's draw order and what covers it;
        0 when it is not drawn."""
        answer = self.send("visible")
        for entry in answer.get("objects", []) + answer.get("world", []):
            if entry["path"] == path:
                return entry["seen"]
        return 0.0

    def texts(self):
        return [o.get("text") for o in self.visible() if "text" in o]

    def photograph(self, moment):
        """A screenshot of this moment as moments/MOMENT.png below the client's screenshot folder; its path."""
        return self.must("screenshot", file=f"moments/{moment}.png")["file"]

    def quit(self):
        self("quit")
        self.process.wait(10)
        self.log.close()


class WebPage:
    """How the browser client is reached: the driver script, the node that runs it, the camera clips and the
    screen the page is shown on (`WIDTHxHEIGHT[@RATIO]`, with touch emulation for a phone)."""

    DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_drive.mjs")

    def __init__(self, clips, screen="540x960", touch=False):
        self.clips, self.screen, self.touch = clips, screen, touch

    @staticmethod
    def from_options(options):
        """The page's folder and how it is shown, from --web PAGE_DIR CLIPS_DIR [--screen S] [--touch]; None
        without --web."""
        if "--web" not in options:
            return None
        at = options.index("--web")
        screen = options[options.index("--screen") + 1] if "--screen" in options else "540x960"
        return options[at + 1], WebPage(options[at + 2], screen, "--touch" in options)

    def command(self, url, profile, screenshots, log, virtual_clock=False):
        node = ["node"]
        # Debian 12's node 18 has no WebSocket of its own; the driver then takes Debian's node-ws.
        if subprocess.run(["node", "--experimental-websocket", "-e", "0"], capture_output=True).returncode == 0:
            node.append("--experimental-websocket")
        return [*node, WebPage.DRIVER, "--url", url, "--profile", profile, "--screenshots", screenshots,
                "--camera", profile + ".camera.y4m", "--clips", self.clips, "--screen", self.screen,
                "--log", log, *(["--touch"] if self.touch else []), *(["--virtual-clock"] if virtual_clock else [])]


class WebClient(Client):
    """The browser client in headless Chromium on the same drive protocol (web_drive.mjs), on the real clock:
    `data` is the browser's profile, so a second client on the same folder finds what the first one stored.
    `virtual_clock=True` opens the page on the virtual clock, as the desktop client's scenarios run."""

    def __init__(self, page, folder, data, url, virtual_clock=False):
        self.log_path = data + ".log"
        self.log = open(self.log_path, "w")
        os.makedirs(data, exist_ok=True)
        environment = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", "/usr/share/nodejs"))
        self.process = subprocess.Popen(page.command(url, data, folder, self.log_path, virtual_clock),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True,
                                        env=environment)
        # Where the desktop client is placed by its command line; sent before the page opens.
        self.must("position", latitude=Client.POSITION[0], longitude=Client.POSITION[1])

    def states(self, paths):
        """The state of each object, in one round trip to the page: a browser that draws slowly (software GL at a
        phone's pixel ratio) answers a command only between frames, and one frame for each would let a player miss
        a button lit for a few frames."""
        self.process.stdin.write(json.dumps([{"cmd": "state", "path": path} for path in paths]) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            fail(f"the client ended reading {paths}; its log is {self.log_path}")
        answers = json.loads(line)
        refused = [(path, a.get("error")) for path, a in zip(paths, answers) if not a.get("ok")]
        if refused or len(answers) != len(paths):
            fail(f"state of {paths}: {refused or answers}")
        return answers

    def memory(self):
        """The page's JavaScript heap after a garbage collection and its WebAssembly heap (its size and what malloc
        has handed out), in bytes."""
        return self.must("memory", collect=True)

    @staticmethod
    def memory_grew(before, after):
        """Whether the page holds 4 MiB more, in what malloc has handed out or in the collected JavaScript heap."""
        return (after["wasmUsedBytes"] - before["wasmUsedBytes"] > 4 << 20 or
                after["jsHeapBytes"] - before["jsHeapBytes"] > 4 << 20)

    def quit(self):
        self("quit")
        self.process.wait(30)
        self.log.close()


class HttpForwarder:
    """A loopback HTTP server that passes each request on to the server `base_for(path)` names and its answer back,
    unless `planted(path)` gives one of its own. What the server leaves unanswered (refused, cut) it leaves unanswered
    too, closing the connection, as a client would see it straight from that server."""

    # Not passed on either way: each connection's own handling and length.
    HOP_HEADERS = {"connection", "keep-alive", "transfer-encoding", "content-length", "host", "date", "server"}

    def __init__(self):
        forwarder = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *_):
                pass

            def do_GET(self):
                forwarder.carry(self)

            def do_POST(self):
                forwarder.carry(self)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        atexit.register(self.stop)

    def base_for(self, path):
        raise NotImplementedError

    def planted(self, path):
        """(status, content type, body) to answer `path` with instead of the server's answer, or None."""
        return None

    def stop(self):
        self.httpd.shutdown()

    def carry(self, handler):
        body = handler.rfile.read(int(handler.headers.get("Content-Length", 0)))
        planted = self.planted(handler.path)
        if planted:
            status, content_type, answer = planted
            reply_headers = {"Content-Type": content_type}
        else:
            headers = {k: v for k, v in handler.headers.items() if k.lower() not in HttpForwarder.HOP_HEADERS}
            passed = urllib.request.Request(self.base_for(handler.path) + handler.path, data=body or None,
                                            method=handler.command, headers=headers)
            try:
                # Longer than any time-out of the client's: a stalled server stays stalled.
                with urllib.request.urlopen(passed, timeout=60) as reply:
                    status, reply_headers, answer = reply.status, reply.headers, reply.read()
            except urllib.error.HTTPError as error:
                status, reply_headers, answer = error.code, error.headers, error.read()
            except (OSError, http.client.HTTPException):
                handler.close_connection = True
                return
        handler.send_response(status)
        for name, value in reply_headers.items():
            if name.lower() not in HttpForwarder.HOP_HEADERS:
                handler.send_header(name, value)
        handler.send_header("Content-Length", str(len(answer)))
        handler.end_headers()
        try:
            handler.wfile.write(answer)
        except OSError:
            pass  # the client gave up on the answer


class PageFront(HttpForwarder):
    """The browser client's server in a scenario, since the page comes from the server it talks to: the page's own
    files from `pages` (a server that serves only them and stays up), the API and the icons from `target`, which may
    be down, slow, cut off or a fake."""

    TARGET_PATHS = ("/api/", "/icons/", "/healthz")

    def __init__(self, pages, target):
        self.pages, self.target = pages, target
        super().__init__()

    def base_for(self, path):
        return self.target if path.startswith(PageFront.TARGET_PATHS) else self.pages


class PageHost:
    """The browser client's page for scenarios whose server comes and goes: a server that serves only the page's
    files (PAGE_DIR), and a front per client that joins them to the scenario's server (PageFront)."""

    def __init__(self, binaries, folder, page_folder, page):
        os.makedirs(os.path.join(folder, "page-host"), exist_ok=True)
        self.binaries, self.folder, self.page = binaries, folder, page
        self.server = Server(binaries, os.path.join(folder, "page-host"), extra_args=("--web", page_folder))

    def client(self, data, url):
        """The browser client on the virtual clock, its page from here, its requests to `url`."""
        return WebClient(self.page, self.folder, data, PageFront(self.server.url, url).url, virtual_clock=True)
