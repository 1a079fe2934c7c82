"""A player's first journey through the real client against the real game server.

Run by ctest with the two binaries and the content folder:
    journey.py CLIENT SERVER CONTENT WORKDIR
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import markerplay_e2e  # noqa: E402
from markerplay_e2e import fail  # noqa: E402

CLIENT, SERVER, CONTENT, WORK = sys.argv[1:5]
LOGIN_PANEL = "MainUI/Panels/Login"
MENU = "MainUI/Panels/MainMenu"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
MEMO_MARKER_ID = 0
QUIZ_MARKER_ID = 1
QUIZ = "MainUI/Panels/Quiz"


def configured_message(request_type, code):
    return markerplay_e2e.configured_message(CONTENT, request_type, code)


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
    client = markerplay_e2e.Client(CLIENT, CONTENT, folder, os.path.join(folder, "client-data"), server.url)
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
    client = markerplay_e2e.Client(CLIENT, CONTENT, folder, os.path.join(folder, "client-data"), server.url)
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
    server = markerplay_e2e.Server(SERVER, folder)
    try:
        first_run(folder, server)
        second_run(folder, server)
    finally:
        server.stop()
    print("journey: version, login, Memo and Quiz by their markers, results stored, remembered sign-in, game list, rewards list")


main()
