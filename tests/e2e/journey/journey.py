"""A player's journey through the real client against the real game server, from a cold start to a scanned reward.

Run by ctest with the two binaries, the content folder and a work folder:
    journey.py CLIENT SERVER CONTENT WORKDIR [--window]
    journey.py - SERVER CONTENT WORKDIR --web PAGE_DIR CLIPS_DIR [--screen WIDTHxHEIGHT[@RATIO]] [--touch]
               [--virtual-clock]
With --window the same story is played in a real window (under Xvfb in CI); with --web in the browser build,
served by the server from PAGE_DIR, in headless Chromium whose camera films the clips of CLIPS_DIR, on the real
clock as a phone plays it, or with --virtual-clock on the virtual one, as the desktop's headless run does. Either
way the screen is photographed at the named moments into WORKDIR/moments/.
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_support import Binaries, Client, Server, WebClient, WebPage, fail  # noqa: E402
from players import FINISHED_SCORE, play_memo, play_packages, play_quiz, play_simon_says  # noqa: E402

LOGIN_PANEL = "MainUI/Panels/Login"
MENU = "MainUI/Panels/MainMenu"
STARTER = "MainUI/FixedPopups/GameStarter/Card"
FINISHED = "MainUI/Panels/Finished"
REWARDS = "MainUI/Panels/Rewards"
CANCEL = "MainUI/FixedPopups/CancelPopup/Card"


class Game:
    def __init__(self, marker, title, server_name, icon, play):
        self.marker, self.title, self.server_name, self.icon, self.play = marker, title, server_name, icon, play


# In the order the player meets their markers; the titles are what the start popup names.
GAMES = [Game(0, "Memo", "memo", "memo.png", play_memo),
         Game(1, "Quiz", "quiz", "quiz.png", play_quiz),
         Game(2, "Powtórka", "simonSays", "simon-says.png", play_simon_says),
         Game(3, "Złap paczkę", "packages", "package.png", play_packages)]
# Every game has a prize any finished game wins and one no game of three minutes reaches.
PRIZES = [(game, minimum, f"{kind} {game.title}") for game in GAMES
          for minimum, kind in ((1, "Medal"), (1_000_000, "Puchar"))]


def open_the_season(server, binaries):
    """A fresh database: one player, a marker location of every game where the player stands, the prizes."""
    server.login, server.password = "gracz", "Zielone-Jabłko-7"
    server.user_id = server.admin("add-user", "--login", server.login, "--password-file", "-",
                                  stdin=server.password)["USER_ID"]
    latitude, longitude = Client.POSITION
    for game in GAMES:
        server.admin("add-location", "--game", game.server_name, "--lat", str(latitude), "--lon", str(longitude),
                     "--radius", "200")
    os.makedirs(os.path.join(server.data, "icons"), exist_ok=True)
    for game, minimum, name in PRIZES:
        shutil.copy(os.path.join(binaries.content, "sprites", "icons", game.icon),
                    os.path.join(server.data, "icons", game.icon))
        server.admin("add-reward-rule", "--game", game.server_name, "--min-score", str(minimum), "--name", name,
                     "--icon", game.icon)


def sign_in(client, login, password):
    client.settle(0.5)
    client.must("type", path=LOGIN_PANEL + "/LoginInput", text=login)
    client.must("type", path=LOGIN_PANEL + "/PasswordInput", text=password)
    client.must("tap", path=LOGIN_PANEL + "/LoginButton")


def accept_the_message(client):
    accept = [o["path"] for o in client.visible()
              if o["path"].startswith("MainUI/Popups/") and o["path"].endswith("/Card/Accept")]
    if len(accept) != 1:
        fail(f"one message popup to accept was expected, not {accept}")
    client.must("tap", path=accept[0])
    client.must("advance", seconds=1)


def start_by_marker(client, game):
    """From the camera view: the marker held up, the start popup naming its game, the game confirmed and started."""
    client.shown("MainUI/Panels/Ar/GamesButton")
    client.must("markers", markers=[Client.marker_in_view(game.marker)])
    client.wait("visible", STARTER + "/ConfirmButton")
    client.must("markers", markers=[])
    client.settle()
    title = client.state(STARTER + "/Title")["text"]
    if title != game.title:
        fail(f"the start popup for the {game.title} marker names {title!r}")
    client.must("tap", path=STARTER + "/ConfirmButton")
    client.shown("MainUI/Panels/GameStart/StartButton")
    client.must("tap", path="MainUI/Panels/GameStart/StartButton")


def play_by_marker(client, binaries, game):
    """From the camera view: the marker held up, the game confirmed, started and played to the finished screen."""
    start_by_marker(client, game)
    started = client.now()
    game.play(client, binaries)
    client.wait("visible", FINISHED_SCORE)
    ended = client.now()
    client.shown(FINISHED_SCORE)
    client.settle()
    score = int(client.state(FINISHED_SCORE)["text"])
    sentence = re.fullmatch(r"Zdobywasz (\d+) w ciągu (\d+):(\d\d)!", client.state(FINISHED + "/Result")["text"])
    if not sentence or int(sentence[1]) != score:
        fail(f"the finished {game.title} screen says {client.state(FINISHED + '/Result')['text']!r} "
             f"beside the score {score}")
    play_time = int(sentence[2]) * 60 + int(sentence[3])
    if not 0 < play_time <= ended - started + 1:
        fail(f"{game.title} took {ended - started:.1f} s of the clock, the finished screen says {play_time} s")
    return score, play_time


def stored_results_match(server, games, shown):
    """The server holds one result per game played, for this player, under the ID it opened the game with."""
    results = server.results()
    if [r["gameType"] for r in results] != [g.server_name for g in games]:
        fail(f"the server stored {[r['gameType'] for r in results]} after {[g.server_name for g in games]}")
    for result, game in zip(results, games):
        score, play_time = shown[game.title]
        if (result["login"], result["userId"]) != (server.login, server.user_id):
            fail(f"the {game.title} result is stored for {result['login']} ({result['userId']})")
        if result["score"] != score or round(result["playTime"]) not in (play_time, play_time + 1):
            fail(f"the {game.title} result stored is {result}, the finished screen showed {score} in {play_time} s")
    ids = [r["gameId"] for r in results]
    if len(set(ids)) != len(ids) or not all(re.fullmatch(r"[0-9a-f]{32}", i) for i in ids):
        fail(f"the results are not stored under games' own IDs: {ids}")
    opened = sum(1 for r in server.requests() if r["route"] == "/api/games/start" and r["status"] == 200)
    if opened != len(games):
        fail(f"{len(games)} games were played, the server opened {opened}")


def first_run(binaries, folder, server, start):
    client = start(os.path.join(folder, "client-data"))
    # The phone's camera is off limits when the app starts.
    client.must("permission", name="camera", granted=False)
    client.shown("MainUI/Panels/Permissions/Title")
    versions = [r["status"] for r in server.requests() if r["route"] == "/api/version"]
    if versions != [200]:
        fail(f"the version check answered {versions} before the permissions notice")
    client.photograph("permissions")
    client.must("permission", name="camera", granted=True)
    client.shown(LOGIN_PANEL + "/LoginButton")

    sign_in(client, server.login, server.password + "x")
    client.settle()
    unauthorised = binaries.error_message(request_type=0, code=401)
    if unauthorised not in client.texts():
        fail(f"a wrong password shows {client.texts()}, not the configured 401 message")
    client.photograph("wrong-password")
    accept_the_message(client)
    # The player mends the mistyped last character and tries again.
    client.must("tap", path=LOGIN_PANEL + "/PasswordInput")
    client.must("key", key="Backspace")
    if client.state(LOGIN_PANEL + "/PasswordInput")["text"] != server.password:
        fail("the password field does not hold the mended password")
    client.must("tap", path=LOGIN_PANEL + "/LoginButton")
    client.shown(MENU + "/ScanButton")

    # The tutorial is a link in the menu's text.
    client.must("tap", path=MENU + "/Links", link="Tutorial")
    client.shown("MainUI/Panels/Tutorial/BackButton")
    if not any(text.startswith("1. ") for text in client.texts()):
        fail(f"the tutorial shows {client.texts()}")
    client.must("tap", path="MainUI/Panels/Tutorial/BackButton")
    client.shown(MENU + "/ScanButton")

    client.must("tap", path=MENU + "/ScanButton")
    shown = {}
    for game in GAMES:
        shown[game.title] = play_by_marker(client, binaries, game)
        if game.title == "Powtórka":
            client.photograph("finished-game")
        # Continue leads back to the camera view, ready for the next marker.
        client.must("tap", path=FINISHED + "/ContinueButton")
    stored_results_match(server, GAMES, shown)

    client.shown("MainUI/Panels/Ar/MenuButton")
    client.must("tap", path="MainUI/Panels/Ar/MenuButton")
    client.shown(MENU + "/RewardsButton")
    due = sorted(name for game, minimum, name in PRIZES if shown[game.title][0] >= minimum)
    won = check_rewards_list(client, server, due)
    client.photograph("rewards")
    scan_a_reward(client, won[0])
    client.quit()
    return won


def check_rewards_list(client, server, due):
    """The rewards list shows the rewards due under the server's rules, each with its icon."""
    client.must("tap", path=MENU + "/RewardsButton")
    client.shown(REWARDS + "/Title")
    client.settle()
    rewards = server.rewards()
    if sorted(r["name"] for r in rewards) != due:
        fail(f"the server granted {sorted(r['name'] for r in rewards)}, its rules {due}")
    tiles = [o["path"].rsplit("/", 1)[0] for o in client.visible()
             if o["path"].startswith(REWARDS + "/List/") and o["path"].endswith("/Name")]
    listed = sorted(client.state(tile + "/Name")["text"] for tile in tiles)
    if listed != due:
        fail(f"the rewards list shows {listed}, the rules grant {due}")
    for tile in tiles:
        # The picture is the reward's own icon, cached under the reward's name.
        icon = client.state(tile + "/Icon")
        if not icon["visible"] or icon.get("sprite") != client.state(tile + "/Name")["text"]:
            fail(f"the tile {tile} shows no icon of its own: {icon}")
    return [(tile, next(r for r in rewards if r["name"] == client.state(tile + "/Name")["text"])) for tile in tiles]


def scan_a_reward(client, won):
    """The reward's popup shows a QR code that a scanner reads back as the reward's ID."""
    tile, reward = won
    client.must("tap", path=tile)
    client.must("advance", seconds=1)
    codes = [o["path"] for o in client.visible() if o["path"].endswith("/Card/QrCode")]
    if len(codes) != 1:
        fail(f"tapping {reward['name']} shows {len(codes)} QR codes")
    picture = client.photograph("reward-qr")
    scanned = subprocess.run(["zbarimg", "--quiet", "--raw", picture], capture_output=True, text=True)
    if scanned.stdout.strip() != reward["id"]:
        fail(f"the QR code reads {scanned.stdout.strip()!r} ({scanned.stderr.strip()}), the reward is {reward['id']}")
    client.must("tap", path=codes[0].rsplit("/", 1)[0] + "/Accept")
    client.must("advance", seconds=1)


def icon_downloads(server):
    return sum(1 for r in server.requests() if r["route"] == "/icons/<name>.png")


def second_run(binaries, folder, server, start, won):
    downloads = icon_downloads(server)
    if downloads == 0:
        fail("the first run showed the rewards' icons without downloading them")
    client = start(os.path.join(folder, "client-data"))
    # The remembered credentials sign in without the form.
    client.shown(MENU + "/ScanButton")
    client.wait("signedIn")
    logins = [r["status"] for r in server.requests() if r["route"] == "/api/login"]
    if logins[-1] != 200:
        fail(f"the remembered sign-in answered {logins[-1]}")
    check_rewards_list(client, server, sorted(reward["name"] for tile, reward in won))
    if icon_downloads(server) != downloads:
        fail(f"the icons were downloaded again: {icon_downloads(server) - downloads} more requests")
    client.quit()


def logins(server):
    return [r["status"] for r in server.requests() if r["route"] == "/api/login"]


def browser_run(binaries, folder, server, start):
    """What only a browser does to the game: the camera permission revoked and given back, the back button in a
    game, the page reloaded in the middle of a game, the tab offline while a result goes out."""
    client = start(os.path.join(folder, "client-data"))
    client.shown(MENU + "/ScanButton")
    client.wait("signedIn")
    signed_in = len(logins(server))
    client.must("permission", name="camera", granted=False)
    client.shown("MainUI/Panels/Permissions/Title")
    client.must("permission", name="camera", granted=True)
    client.shown_real(MENU + "/RewardsButton")
    client.wait("signedIn")
    if logins(server)[signed_in:] != [200]:
        fail(f"the camera given back signed in with {logins(server)[signed_in:]}")

    stored = len(server.results())
    client.must("tap", path=MENU + "/ScanButton")
    start_by_marker(client, GAMES[0])
    client.wait("visible", "Memo/Board/Card01")
    client.must("tap", path="Memo/Board/Card01")
    # The back button in a game asks whether to leave it; the player stays.
    client.must("back")
    client.shown(CANCEL + "/DenyButton")
    client.must("tap", path=CANCEL + "/DenyButton")
    client.must("advance", seconds=0.5)
    if client.state(CANCEL)["visible"] or not client.state("Memo/Board/Card01")["visible"]:
        fail("staying in the game after the back button does not show the board again")
    signed_in = len(logins(server))
    client.must("reload")
    # The session is kept: the remembered credentials sign in again, no form is shown.
    client.shown(MENU + "/ScanButton")
    client.wait("signedIn")
    client.settle()
    if logins(server)[signed_in:] != [200] or len(server.results()) != stored:
        fail(f"a reload in a game signed in with {logins(server)[signed_in:]} and stored "
             f"{server.results()[stored:]}")

    simon = GAMES[2]
    client.must("tap", path=MENU + "/ScanButton")
    start_by_marker(client, simon)
    client.must("network", online=False)
    # One mistake in the first round ends the game while the tab is offline.
    play_simon_says(client, binaries, memory=0)
    client.shown(FINISHED_SCORE)
    client.shown_real("MainUI/FixedPopups/RetryPopup/Card/RetryButton")
    client.must("network", online=True)
    client.must("tap", path="MainUI/FixedPopups/RetryPopup/Card/RetryButton")
    client.settle()
    if client.state("MainUI/FixedPopups/RetryPopup/Card")["visible"]:
        fail("the retry popup stays after a retry that succeeded")
    results = server.results()[stored:]
    if [r["gameType"] for r in results] != [simon.server_name]:
        fail(f"a result sent again after the tab came back online is stored as {results}")
    client.quit()


def main():
    binaries = Binaries.from_argv()
    options = sys.argv[5:]
    folder = binaries.work
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    web = WebPage.from_options(options)
    if web:
        page_folder, page = web
        server = Server(binaries, folder, extra_args=("--web", page_folder), seed=open_the_season)

        def start(data):
            return WebClient(page, folder, data, server.url, virtual_clock="--virtual-clock" in options)
    else:
        server = Server(binaries, folder, seed=open_the_season)
        front = ["--window"] if "--window" in options else ["--headless"]

        def start(data):
            return Client(binaries, folder, data, server.url, front)
    try:
        won = first_run(binaries, folder, server, start)
        second_run(binaries, folder, server, start, won)
        if web:
            browser_run(binaries, folder, server, start)
    finally:
        server.stop()
    print("journey: permissions, version, login (401 first), tutorial, four games by their markers with their results"
          " stored, rewards with icons, a reward's QR code scanned, remembered sign-in without icon downloads")


main()
