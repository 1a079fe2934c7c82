"""A player's first journey through the real client against the real game server.

Run by ctest with the two binaries and the content folder:
    journey.py CLIENT SERVER CONTENT WORKDIR
"""
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.request

CLIENT, SERVER, CONTENT, WORK = sys.argv[1:5]
LOGIN_PANEL = "MainUI/Panels/Login"
MENU = "MainUI/Panels/MainMenu"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
MEMO_MARKER_ID = 0
QUIZ_MARKER_ID = 1
QUIZ = "MainUI/Panels/Quiz"


def fail(message):
    sys.exit("journey failed: " + message)


class Server:
    """The game server on a free loopback port with a fresh database."""

    def __init__(self, folder):
        data = os.path.join(folder, "server-data")
        seeded = subprocess.run([SERVER, "seed-demo", "--data-dir", data], check=True, capture_output=True,
                                text=True).stdout
        facts = dict(line.split("=", 1) for line in seeded.splitlines() if "=" in line)
        self.login, self.password, self.data = facts["DEMO_LOGIN"], facts["DEMO_PASSWORD"], data
        port_file = os.path.join(folder, "port")
        self.process = subprocess.Popen([SERVER, "serve", "--data-dir", data, "--address", "127.0.0.1", "--port", "0",
                                         "--port-file", port_file],
                                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "server.log"), "w"))
        for _ in range(200):
            if os.path.exists(port_file) and open(port_file).read().strip():
                self.url = "http://127.0.0.1:" + open(port_file).read().strip()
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
        out = subprocess.run([SERVER, "list-results", "--data-dir", self.data, "--login", self.login], check=True,
                             capture_output=True, text=True).stdout
        return [json.loads(line) for line in out.splitlines() if line.strip()]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Client:
    """The client on the drive protocol: one command out, one answer in."""

    def __init__(self, folder, data, url):
        self.log_path = data + ".log"
        self.process = subprocess.Popen(
            [CLIENT, "--content", CONTENT, "--data", data, "--server", url, "--drive", "-", "--headless",
             "--virtual-clock", "--camera", "synthetic", "--position", "52.2297,21.0122", "--credential-store", "file",
             "--screenshots", folder],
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

    def texts(self):
        return [o.get("text") for o in self.must("visible")["objects"] if "text" in o]

    def quit(self):
        self("quit")
        self.process.wait(10)


def configured_message(request_type, code):
    table = json.load(open(os.path.join(CONTENT, "config", "ErrorMessages.json"), encoding="utf-8"))
    for entry in table["errorMessages"]:
        if entry["requestType"] == request_type:
            for message in entry["messages"]:
                if message["errorCode"] == code:
                    return message["message"]
    fail(f"no configured message for request {request_type}, status {code}")


def reveal(client, card):
    """Taps a face-down card and reads the picture it turns up."""
    client.must("tap", path=card)
    client.must("advance", frames=2)
    return client.must("state", path=card)["sprite"]


def play_quiz(client):
    """Answers as a player who knows every answer in the question set."""
    table = json.load(open(os.path.join(CONTENT, "config", "quiz", "Questions.json"), encoding="utf-8"))
    correct = {q["questionText"]: next(a["answerText"] for a in q["answers"] if a["isCorrect"])
               for q in table["allQuestions"]}
    answered = None
    for _ in range(2000):
        if client.must("state", path="MainUI/Panels/Finished/Score")["visible"]:
            return
        question = client.must("state", path=QUIZ + "/Question/Text")
        if question["visible"] and question.get("text") != answered and question.get("text") in correct:
            for n in (1, 2, 3):
                button = f"{QUIZ}/Answer{n}"
                if client.must("state", path=button + "/Label").get("text") == correct[question["text"]]:
                    client.must("tap", path=button)
                    answered = question["text"]
                    break
            else:
                fail(f"no answer button offers the right answer to {question['text']!r}")
        client.must("advance", seconds=0.25)
    fail("the quiz did not end")


def sign_in(client, login, password):
    client.must("wait", until="noRequestPending")
    client.must("advance", seconds=0.5)
    client.must("type", path=LOGIN_PANEL + "/LoginInput", text=login)
    client.must("type", path=LOGIN_PANEL + "/PasswordInput", text=password)
    client.must("tap", path=LOGIN_PANEL + "/LoginButton")


def play_memo(client):
    """Plays as a player with a perfect memory: every picture seen is remembered until its pair is found."""
    board = "Memo/Board"
    client.must("wait", until="visible", path=board + "/Card01")
    client.must("advance", seconds=1)
    back = client.must("state", path=board + "/Card01")["sprite"]
    unseen = [f"{board}/Card{n:02d}" for n in range(1, 25)]
    seen = {}

    def pair(first, second):
        client.must("tap", path=first)
        client.must("tap", path=second)
        client.must("advance", seconds=1.5)

    while unseen:
        first = unseen.pop(0)
        picture = reveal(client, first)
        if picture == back:
            fail(f"{first} shows its back after a tap")
        if picture in seen:
            client.must("tap", path=seen.pop(picture))
            client.must("advance", seconds=1.5)
            continue
        second = unseen.pop(0)
        other = reveal(client, second)
        client.must("advance", seconds=1.5)
        if other == picture:
            continue
        seen[picture] = first
        if other in seen:
            pair(seen.pop(other), second)
        else:
            seen[other] = second
    if seen:
        fail(f"pictures without a pair: {seen}")


def offered_game(client):
    client.must("wait", until="visible", path=STARTER + "/ConfirmButton")
    client.must("wait", until="noRequestPending")
    client.must("advance", seconds=1)
    return client.must("state", path=STARTER + "/Title")["text"]


def first_run(folder, server):
    client = Client(folder, os.path.join(folder, "client-data"), server.url)
    # The version is accepted, so the login form comes.
    client.shown(LOGIN_PANEL + "/LoginButton")

    sign_in(client, server.login, server.password + "x")
    client.must("wait", until="noRequestPending")
    client.must("advance", seconds=1)
    unauthorised = configured_message(0, 401)
    if unauthorised not in client.texts():
        fail(f"a wrong password shows {client.texts()}, not the configured 401 message")
    accept = [o["path"] for o in client.must("visible")["objects"]
              if o["path"].startswith("MainUI/Popups/") and o["path"].endswith("/Card/Accept")]
    if len(accept) != 1:
        fail(f"one message popup to accept was expected, not {accept}")
    client.must("tap", path=accept[0])
    client.must("advance", seconds=1)

    # The player mends the mistyped last character and tries again.
    client.must("tap", path=LOGIN_PANEL + "/PasswordInput")
    client.must("key", key="Backspace")
    if client.must("state", path=LOGIN_PANEL + "/PasswordInput")["text"] != server.password:
        fail("the password field does not hold the mended password")
    client.must("tap", path=LOGIN_PANEL + "/LoginButton")
    client.shown(MENU + "/ScanButton")
    client.must("tap", path=MENU + "/ScanButton")
    scores = {"memo": play_by_marker(client, MEMO_MARKER_ID, "Memo", play_memo)}
    # Continue leads back to the camera view, ready for the next marker.
    client.must("tap", path="MainUI/Panels/Finished/ContinueButton")
    scores["quiz"] = play_by_marker(client, QUIZ_MARKER_ID, "Quiz", play_quiz)
    client.quit()

    results = server.results()
    stored = {result["gameType"]: str(result["score"]) for result in results}
    if len(results) != len(scores) or stored != scores:
        fail(f"the server holds {results} after games whose finished screens showed {scores}")


def play_by_marker(client, marker, name, play):
    """From the camera view: the marker held up, the game confirmed, started, played; the score shown."""
    client.shown("MainUI/Panels/Ar/GamesButton")
    client.must("markers", markers=[{"id": marker, "x": 320, "y": 240, "size": 200}])
    client.must("wait", until="visible", path=STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    title = offered_game(client)
    if title != name:
        fail(f"the start popup for the {name} marker names {title!r}")
    client.must("tap", path=STARTER + "/ConfirmButton")
    client.shown("MainUI/Panels/GameStart/StartButton")
    client.must("tap", path="MainUI/Panels/GameStart/StartButton")
    play(client)
    client.shown("MainUI/Panels/Finished/Score", timeout=200)
    client.must("wait", until="noRequestPending")
    client.must("screenshot", file=f"finished-{name}.png")
    return client.must("state", path="MainUI/Panels/Finished/Score")["text"]


def second_run(folder, server):
    client = Client(folder, os.path.join(folder, "client-data"), server.url)
    # Remembered credentials sign in without the form.
    client.shown(MENU + "/ScanButton")
    client.must("wait", until="signedIn")
    # The game list asks for a game just as a marker does.
    client.must("tap", path=MENU + "/GamesButton")
    client.shown("MainUI/Panels/GameSelection/MemoTile")
    client.must("tap", path="MainUI/Panels/GameSelection/MemoTile")
    title = offered_game(client)
    if title != "Memo":
        fail(f"the game list's Memo tile offers {title!r}")
    client.must("tap", path=STARTER + "/DenyButton")

    # The rewards the server's rules granted for those games, each in its tile.
    client.shown("MainUI/Panels/GameSelection/MemoTile")
    client.must("tap", path="MainUI/Panels/GameSelection/BackButton")
    client.shown(MENU + "/RewardsButton")
    client.must("tap", path=MENU + "/RewardsButton")
    client.shown("MainUI/Panels/Rewards/Title")
    client.must("wait", until="noRequestPending")
    client.must("advance", seconds=1)
    granted = server.reward_names()
    if not granted:
        fail("the games won no reward, so the list shows nothing to check")
    listed = sorted(o["text"] for o in client.must("visible")["objects"]
                    if o["path"].startswith("MainUI/Panels/Rewards/List/") and o["path"].endswith("/Name"))
    if listed != granted:
        fail(f"the rewards list shows {listed}, the server granted {granted}")
    client.must("screenshot", file="rewards.png")
    client.quit()


def main():
    folder = WORK
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    server = Server(folder)
    try:
        first_run(folder, server)
        second_run(folder, server)
    finally:
        server.stop()
    print("journey: version, login, Memo and Quiz by their markers, results stored, remembered sign-in, game list, rewards list")


main()
