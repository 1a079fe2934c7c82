"""The real client and the real game server as end-to-end scenarios start them.

The server runs on a loopback port with a database of its own; the client runs
headless on the drive protocol (docs/drive.md), one command out, one answer in.
"""
import json
import os
import socket
import subprocess
import sys
import time
import urllib.request


def fail(message):
    sys.exit("journey failed: " + message)


def free_port():
    """A loopback port nothing listens on now, for a server that is to come up there later."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Server:
    """The game server on a free loopback port with a fresh database.

    `settings` are extra TOML lines (e.g. "[auth]\\naccessTokenSeconds = 4"); `port` pins the port, so that a
    client started before the server, or a restarted server, is reached at the same address.
    """

    def __init__(self, binary, folder, settings="", port=0):
        self.binary, self.folder = binary, folder
        self.data = os.path.join(folder, "server-data")
        self.settings_file = os.path.join(folder, "server-settings.toml")
        with open(self.settings_file, "w") as out:
            out.write(settings)
        seeded = self.command("seed-demo")
        facts = dict(line.split("=", 1) for line in seeded.splitlines() if "=" in line)
        self.login, self.password = facts["DEMO_LOGIN"], facts["DEMO_PASSWORD"]
        self.access_log = os.path.join(folder, "access.log")
        self.port = port
        self.process = None
        self.start()

    def command(self, *arguments):
        """An admin command over the server's database; its standard output."""
        return subprocess.run([self.binary, arguments[0], "--settings", self.settings_file, "--data-dir", self.data,
                               *arguments[1:]], check=True, capture_output=True, text=True).stdout

    def start(self):
        """Serves the same database again, at the same port once it has one."""
        port_file = os.path.join(self.folder, "port")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            [self.binary, "serve", "--settings", self.settings_file, "--data-dir", self.data, "--address", "127.0.0.1",
             "--port", str(self.port), "--port-file", port_file, "--access-log", self.access_log],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "server.log"), "a"))
        for _ in range(400):
            if self.process.poll() is not None:
                fail(f"the server ended at start with {self.process.returncode}; see {self.folder}/server.log")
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

    def reward_names(self):
        """The user's rewards as the server itself lists them."""
        login = urllib.request.Request(self.url + "/api/login", method="POST",
                                       data=json.dumps({"login": self.login, "password": self.password}).encode(),
                                       headers={"Content-Type": "application/json"})
        token = json.load(urllib.request.urlopen(login, timeout=10))["tokenData"]["accessToken"]
        rewards = urllib.request.Request(self.url + "/api/rewards", headers={"Authorization": "Bearer " + token})
        return sorted(r["name"] for r in json.load(urllib.request.urlopen(rewards, timeout=10))["rewards"])

    def results(self):
        out = self.command("list-results", "--login", self.login)
        return [json.loads(line) for line in out.splitlines() if line.strip()]

    def requests(self, route=None):
        """The access log's request lines, those of one route when given."""
        if not os.path.exists(self.access_log):
            return []
        lines = [json.loads(line) for line in open(self.access_log) if line.strip()]
        return [line for line in lines if line.get("event") == "request" and route in (None, line.get("route"))]

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


class Client:
    """The client on the drive protocol: one command out, one answer in.

    Every frame the synthetic camera films is searched for markers, so a small `camera` frame
    ("synthetic@160x120") lets long stretches of virtual time run fast.
    """

    def __init__(self, binary, content, folder, data, url, flags=(), camera="synthetic"):
        self.log_path = data + ".log"
        self.process = subprocess.Popen(
            [binary, "--content", content, "--data", data, "--server", url, "--drive", "-", "--headless",
             "--virtual-clock", "--camera", camera, "--position", "52.2297,21.0122", "--credential-store", "file",
             "--screenshots", folder, *flags],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(self.log_path, "w"), text=True)

    def __call__(self, cmd, **fields):
        self.process.stdin.write(json.dumps({"cmd": cmd, **fields}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            fail(f"the client ended during {cmd} {fields}; its log is {self.log_path}")
        return json.loads(line)

    def must(self, cmd, **fields):
        answer = self(cmd, **fields)
        if not answer["ok"]:
            shown = [o["path"] for o in self("visible").get("objects", [])]
            fail(f"{cmd} {fields}: {answer['error']}; on screen: {shown}")
        return answer

    def shown(self, path, timeout=10):
        self.must("wait", until="visible", path=path, timeout=timeout)
        self.must("wait", until="noFade", timeout=5)

    def wait_real(self, until, seconds=20, **fields):
        """Waits for what a server exchange brings about, on the real clock: on the virtual one a busy machine's
        slow answer may take any number of frames. Frames run in short bursts meanwhile. Returns the seconds waited.
        """
        began = time.monotonic()
        while time.monotonic() - began < seconds:
            if self("wait", until=until, timeout=0.25, **fields)["ok"]:
                return time.monotonic() - began
            time.sleep(0.02)
        shown = [o["path"] for o in self("visible").get("objects", [])]
        fail(f"still not {until} {fields} after {seconds} s; on screen: {shown}")

    def shown_real(self, path, seconds=20):
        """`shown` for a screen that a server's answer brings."""
        self.wait_real("visible", seconds, path=path)
        self.must("wait", until="noFade", timeout=5)

    def texts(self):
        return [o.get("text") for o in self.must("visible")["objects"] if "text" in o]

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as text:
            return text.read()

    def memory(self):
        """Open descriptors and the anonymous resident memory in KiB, as the kernel counts them."""
        pid = self.process.pid
        status = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status"))
        return {"fds": len(os.listdir(f"/proc/{pid}/fd")), "rssAnonKiB": int(status["RssAnon"].split()[0]),
                "rssKiB": int(status["VmRSS"].split()[0])}

    def quit(self):
        self("quit")
        self.process.wait(10)


def configured_message(content, request_type, code):
    table = json.load(open(os.path.join(content, "config", "ErrorMessages.json"), encoding="utf-8"))
    for entry in table["errorMessages"]:
        if entry["requestType"] == request_type:
            for message in entry["messages"]:
                if message["errorCode"] == code:
                    return message["message"]
    fail(f"no configured message for request {request_type}, status {code}")
