#!/usr/bin/env python3
"""Plays PILEDROP in the simulator, for making the recorded games kept here.

Not run by the tests: it wrote the .script files beside it, which the
simulator turns into the recorded games (see README.md here). It drives
piledrop-sim line by line on standard input, looks at the game through the
simulator's state lines (the game stands still while it thinks) and writes
every line it sent, less the looks, as a script that plays the same game.

  autoplay.py SIM DATA OUT.script [--clock N] [--minutes M] [--name NAME]
              [--bombs] [--quit-in-entry]

--minutes: the game's clock it plays for before it lets the pile grow to
the top; --bombs: it builds for clears of two rows and more (missiles and
megabombs); --quit-in-entry: the run is ended (a quit, as a closed window)
in the middle of typing the name.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ROWS, COLUMNS = 19, 12
WALL = 111
PLAY, MENU, NAME_ENTRY = 0, 1, 5

SHAPES = [
    # 1: the square
    [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
    [0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0],
    [1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1],
    [1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1],
    [0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1],
    [1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0],
    [0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0],
]
WIDTHS = {1: 2, 2: 3, 3: 3, 4: 3, 5: 3, 6: 3, 7: 4}


def cells(piece, rotation, row, column):
    """The board cells of a piece whose box corner is (row, column)."""
    if piece in (12, 13):
        return [(row, column)]
    width = WIDTHS[piece]
    stride = width * width
    shape = SHAPES[piece - 1]
    return [(row + y, column + x) for y in range(width) for x in range(width)
            if shape[(rotation % 4) * stride + y * width + x] == 1]


def free(board, cs):
    return all(0 <= r < ROWS and 0 <= c < COLUMNS and board[r][c] == 0 for r, c in cs)


def landed(board, piece, rotation, row, column):
    """Rotated in place, moved to column, dropped: its cells, or None."""
    if not free(board, cells(piece, rotation, row, column)):
        return None
    while free(board, cells(piece, rotation, row + 1, column)):
        row += 1
    return cells(piece, rotation, row, column)


def placed(board, piece, cs):
    b = [r[:] for r in board]
    for r, c in cs:
        b[r][c] = 14 if piece in (12, 13) else piece
    if piece in (12, 13):
        r, c = cs[0]
        for col in ([c] if piece == 12 else [c - 1, c, c + 1]):
            for row in range(r + 1, ROWS):
                if b[row][col] == WALL:
                    break
                if b[row][col] == 0:
                    b[row][col] = 14
                    if piece == 12:
                        break
    full = [r for r in range(18) if all(b[r][c] != 0 for c in range(1, 11))]
    for r in full:
        del b[r]
        b.insert(0, [WALL] + [0] * 10 + [WALL])
    return b, len(full)


def judge(board, piece, cs, bombs):
    if any(r == 0 and 1 <= c <= 8 for r, c in cs):
        return None  # the game would end
    b, lines = placed(board, piece, cs)
    heights, holes = [], 0
    for c in range(1, 11):
        top = next((r for r in range(18) if b[r][c] != 0), 18)
        heights.append(18 - top)
        holes += sum(1 for r in range(top, 18) if b[r][c] == 0)
    bumps = sum(abs(heights[i] - heights[i + 1]) for i in range(9))
    tallest = max(heights)
    score = -0.51 * sum(heights) - 0.36 * holes * 2 - 0.18 * bumps
    if bombs and tallest < 9:
        # Keep the right-hand column for the bar, and save the rows for a
        # clear of several at once.
        score += {0: 0, 1: -1, 2: 2, 3: 4, 4: 30}.get(lines, 30) - 2.0 * heights[9]
    else:
        score += 1.5 * lines
    return score - (tallest > 13) * 30


class Game:
    def __init__(self, sim, data, clock, script):
        self.scratch = tempfile.mkdtemp(prefix="piledrop-autoplay-")
        run = os.path.join(self.scratch, "run")
        os.mkdir(run)
        self.proc = subprocess.Popen([sim, "--script", "-", "--dir", run, "--data", data, "--clock", str(clock)],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        self.script = script
        self.looks = 0

    def send(self, *lines):
        for line in lines:
            self.script.append(line)
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def look(self):
        self.looks += 1
        path = os.path.join(self.scratch, "look%d.json" % self.looks)
        self.proc.stdin.write("state %s\n" % path)
        self.proc.stdin.flush()
        while True:
            try:
                with open(path) as f:
                    state = json.load(f)
                os.remove(path)
                return state
            except (OSError, ValueError):
                if self.proc.poll() is not None:
                    sys.exit("the simulator ended")
                time.sleep(0.0005)

    def frames(self, n):
        if n > 0:
            self.send("wait %d" % n)


def own_cells(state):
    board = [row[:] for row in state["board"]]
    corner = state["piecePos"] + 1
    row, column = corner // COLUMNS, state["piecePos"] - COLUMNS * (corner // COLUMNS)
    for r, c in cells(state["currentPiece"], state["rotation"], row, column):
        if 0 <= r < ROWS and 0 <= c < COLUMNS:
            board[r][c] = 0
    return board, row, column


def best_move(state, bombs, give_up):
    board, row, column = own_cells(state)
    piece = state["currentPiece"]
    best = None
    for turns in range(1 if piece in (1, 12, 13) else 4):
        rotation = (state["rotation"] + turns) % 4
        for target in range(-3, 12):
            # Rotated first, then moved a column at a time: every step must be free.
            ok = all(free(board, cells(piece, (state["rotation"] + t) % 4, row, column)) for t in range(turns + 1))
            step = 1 if target > column else -1
            for c in range(column, target, step) if ok else []:
                if not free(board, cells(piece, rotation, row, c + step)):
                    ok = False
                    break
            if not ok:
                continue
            cs = landed(board, piece, rotation, row, target)
            if cs is None:
                continue
            # Giving up: as high as it goes.
            score = sum(18 - r for r, _ in cs) if give_up else judge(board, piece, cs, bombs)
            if score is not None and (best is None or score > best[0]):
                best = (score, turns, target - column)
    return best


def main():
    p = argparse.ArgumentParser()
    p.add_argument("sim")
    p.add_argument("data")
    p.add_argument("out")
    p.add_argument("--clock", type=int, default=1000)
    p.add_argument("--minutes", type=float, default=10)
    p.add_argument("--name", default="Autoplay")
    p.add_argument("--bombs", action="store_true")
    p.add_argument("--quit-in-entry", action="store_true")
    a = p.parse_args()

    script = []
    g = Game(a.sim, a.data, a.clock, script)
    g.send("wait 400", "key Enter", "wait 100", "key Enter", "wait 200")
    last_position = None
    pieces = {}
    while True:
        s = g.look()
        if s["gameInProgress"] == 0:
            break
        if s["keyWait"] != PLAY:
            g.frames(1)
            continue
        # A new piece: its place is still the spawn's, less the rows fallen.
        fresh = s["piecePos"] == 5 + 12 * (20 - s["dropBonus"]) and s["rotation"] == 0
        position = (s["piecePos"], s["rotation"], s["dropBonus"], s["score"], s["lines"])
        if not fresh or position == last_position:
            g.frames(1)
            continue
        last_position = position
        pieces[s["currentPiece"]] = pieces.get(s["currentPiece"], 0) + 1
        minutes = s["ticks"] / 18.2 / 60
        give_up = minutes >= a.minutes
        # A moment to think, as a player takes; shorter as the pieces fall faster.
        g.frames(max(2, 40 - 2 * s["level"]) if not give_up else 2)
        s = g.look()
        if s["gameInProgress"] == 0:
            break
        move = best_move(s, a.bombs, give_up)
        if move is None:
            g.send("key Space")
            continue
        _, turns, shift = move
        keys = ["key Down"] * turns + ["key " + ("Right" if shift > 0 else "Left")] * abs(shift)
        g.send(*keys[:15])
        g.frames(1)
        g.send("key Space")
        g.frames(30)

    # Game over: the banner, then the name entry when the score made the list.
    g.frames(120)
    g.send("key Space")
    g.frames(160)
    s = g.look()
    if s["keyWait"] == NAME_ENTRY:
        if a.quit_in_entry:
            g.send("type " + a.name[:3], "quit")
            g.proc.stdin.close()
            g.proc.wait()
            write(a.out, script)
            return
        g.send("type " + a.name, "key Enter", "wait 200", "key Space", "wait 200")
    # The menu, on START NEW GAME: down to EXIT TO DOS.
    g.send("key Down x4", "wait 20", "key Enter")
    g.proc.stdin.close()
    status = g.proc.wait()
    write(a.out, script)
    print("played to exit status %d; pieces by type: %s" % (status, sorted(pieces.items())))


def write(path, script):
    with open(path, "w") as f:
        f.write("# Played by tests/replays/autoplay.py.\n")
        f.write("\n".join(script) + "\n")


if __name__ == "__main__":
    main()
