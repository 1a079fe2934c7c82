"""Players for the four games: each plays one game to its end through what a player sees and taps.

Each play_* function starts on the game's screen right after START and returns once the player has made the move
that ends the game (or the game ends on its own): the finished screen follows.
"""
from e2e_support import fail

FINISHED_SCORE = "MainUI/Panels/Finished/Score"
# A game lasts three minutes; a player who never errs sees the clock run out.
LONGEST_GAME_SECONDS = 200


def finished(client):
    return client.state(FINISHED_SCORE)["visible"]


def play_memo(client, binaries):
    """A player with a perfect memory: every picture seen is remembered until its pair is found."""
    board = "Memo/Board"
    client.wait("visible", board + "/Card01")
    client.must("advance", seconds=1)
    back = client.state(board + "/Card01")["sprite"]
    unseen = [f"{board}/Card{n:02d}" for n in range(1, 25)]
    seen = {}

    def reveal(card):
        client.must("tap", path=card)
        client.must("advance", frames=2)
        picture = client.state(card)["sprite"]
        if picture == back:
            fail(f"{card} shows its back after a tap")
        return picture

    def pair(first, second):
        client.must("tap", path=first)
        client.must("tap", path=second)
        client.must("advance", seconds=1.5)

    while unseen:
        if len(unseen) == 2 and not seen:
            # The last two cards face down are the last pair: turning them ends the game, no need to look.
            pair(*unseen)
            break
        first = unseen.pop(0)
        picture = reveal(first)
        if picture in seen:
            client.must("tap", path=seen.pop(picture))
            client.must("advance", seconds=1.5)
            continue
        second = unseen.pop(0)
        other = reveal(second)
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


def play_quiz(client, binaries):
    """A player who knows the right answer to every question of the question set."""
    panel = "MainUI/Panels/Quiz"
    table = binaries.config("quiz", "Questions.json")
    correct = {q["questionText"]: next(a["answerText"] for a in q["answers"] if a["isCorrect"])
               for q in table["allQuestions"]}
    answered = None
    deadline = client.now() + LONGEST_GAME_SECONDS
    while not finished(client):
        question = client.state(panel + "/Question/Text")
        if question["visible"] and question.get("text") != answered and question.get("text") in correct:
            for n in (1, 2, 3):
                button = f"{panel}/Answer{n}"
                if client.state(button + "/Label").get("text") == correct[question["text"]]:
                    client.must("tap", path=button)
                    answered = question["text"]
                    break
            else:
                fail(f"no answer button offers the right answer to {question['text']!r}")
        if client.must("advance", seconds=0.25)["time"] > deadline:
            fail("the quiz did not end")


def play_simon_says(client, binaries, memory=5):
    """A player who watches the lit buttons while told to observe and repeats them in order, until the sequence
    grows longer than `memory`: then the player guesses, wrongly, and the game ends."""
    panel = "MainUI/Panels/SimonSays"
    buttons = [f"SimonSays/Grid/Button{n}" for n in range(1, 10)]
    client.wait("visible", buttons[0])
    dark = {button: sum(state["drawnColor"][:3]) for button, state in zip(buttons, client.states(buttons))}

    def lit():
        shown = zip(buttons, client.states(buttons))
        return {b for b, state in shown if sum(state["drawnColor"][:3]) > dark[b] + 0.5}

    def told(instruction):
        return client.state(panel + "/Instruction").get("text") == instruction

    deadline = client.now() + LONGEST_GAME_SECONDS
    for rounds in range(1, memory + 2):
        while not told("Obserwuj"):
            if client.must("advance", seconds=0.2)["time"] > deadline:
                fail("Simon never asked to observe")
        # A button shown twice in a row goes dark in between, so each lighting is one step.
        sequence, before = [], set()
        while told("Obserwuj"):
            now = lit()
            sequence += sorted(now - before)
            before = now
            client.must("advance", seconds=0.2)
        if rounds > memory:
            # Beyond the player's memory the first step is already a guess, and a wrong one ends the game however
            # much of the rest was seen.
            client.must("tap", path=next(b for b in buttons if b not in sequence[:1]))
            return
        if len(sequence) != rounds:
            fail(f"round {rounds} showed {len(sequence)} steps: {sequence}")
        for button in sequence:
            client.must("tap", path=button)


def play_packages(client, binaries, catches=10):
    """A player who taps every package as soon as it is wholly in view and seen until `catches` are caught, then
    lets the rest fall until the lives are gone."""
    caught = 0
    deadline = client.now() + LONGEST_GAME_SECONDS
    covered_since = None
    while caught < catches:
        in_view = [p for p in client.must("visible")["world"]
                   if p["path"].startswith("Packages/Package") and p["screenRect"][1] >= 0]
        seen = [p for p in in_view if p["seen"] >= 0.9]
        for package in seen:
            client.must("tap", path=package["path"], touch=True)
            caught += 1
        if in_view and not seen:
            covered_since = client.now() if covered_since is None else covered_since
            if client.now() - covered_since > 5:
                fail(f"packages are drawn in view but covered: {[(p['path'], p['seen']) for p in in_view]}")
        elif seen:
            covered_since = None
        if client.must("advance", seconds=0.25)["time"] > deadline:
            fail("the packages stopped falling")
    if client.state("MainUI/Panels/Packages/Score").get("text") in ("", "0"):
        fail(f"{caught} taps on packages caught none")
