"""rectangles at a real terminal, driven in tmux as a person would: typing, Up, Left and
Backspace, Tab, Ctrl-C and Ctrl-D, and the history kept from one run to the next. Each run has
its own scratch home and history file, and a tmux server of its own.

usage: terminal_test.py RECTANGLES"""
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time

PROMPT = "Type a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | merge x1,y1+x2,y2 | done): "
CREATED = "Success: Rectangle created successfully."
KEYS = {"Up", "Down", "Left", "BSpace", "Tab", "Enter", "C-c", "C-d", "C-e"}
FAREWELL = "******* Thanks! *******"


class Terminal:
    """One program in a tmux window of 100 columns; its exit status lands in a file, and the
    window stays until the server is killed, so the last screen can still be read."""

    started = 0

    def __init__(self, scratch, command, env):
        Terminal.started += 1
        self.socket = os.path.join(scratch, f"tmux{Terminal.started}")
        self.status = os.path.join(scratch, "status")
        if os.path.exists(self.status):
            os.unlink(self.status)
        setting = " ".join(f"{k}={shlex.quote(v)}" for k, v in env.items())
        line = (f"env -i PATH=/usr/bin:/bin TERM=xterm {setting} {command}; "
                f"echo $? > {self.status}; sleep 60")
        # bash, not sh: on a Ctrl-C that the program survives, bash waits on for it.
        self.tmux("new-session", "-d", "-x", "100", "-y", "50", "bash", "-c", line)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, *args], check=True,
                              capture_output=True, text=True).stdout

    def ready(self, seconds=5.0):
        """Waits, as a person does, until the screen ends with a bare prompt and the editor is
        taking keys: keys typed before it puts the terminal out of line mode would be taken by
        the terminal itself (Ctrl-D among them)."""
        deadline = time.monotonic() + seconds
        tty = self.tmux("display-message", "-p", "#{pane_tty}").strip()
        while not self.screen().rstrip().endswith(PROMPT.rstrip()) or \
                " icanon" in subprocess.run(["stty", "-F", tty, "-a"], capture_output=True,
                                            text=True).stdout:
            if time.monotonic() > deadline:
                tail = "\n".join(self.screen().rstrip().splitlines()[-10:])
                raise AssertionError(f"no prompt; the screen ends:\n{tail}")
            time.sleep(0.05)

    def keys(self, *keys):
        """Presses each named key, or types each other text as it is."""
        for key in keys:
            self.tmux("send-keys", *([key] if key in KEYS else ["-l", key]))
            time.sleep(0.05)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-J", "-S", "-2000")

    def wait_for(self, text, count=1, seconds=5.0):
        """Waits until `text` stands on the screen `count` times; returns the screen."""
        deadline = time.monotonic() + seconds
        while True:
            shown = self.screen()
            if shown.count(text) >= count:
                return shown
            if time.monotonic() > deadline:
                tail = "\n".join(shown.rstrip().splitlines()[-40:])
                raise AssertionError(f"{text!r} not shown {count} times; the screen ends:\n{tail}")
            time.sleep(0.05)

    def exit_status(self, seconds=5.0):
        deadline = time.monotonic() + seconds
        while not os.path.exists(self.status) or not open(self.status).read().strip():
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end")
            time.sleep(0.05)
        return int(open(self.status).read())

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)


def first_run(program, scratch, env):
    term = Terminal(scratch, shlex.quote(program), env)
    try:
        # Up and Enter runs the last line again: the second rectangle lands on the first.
        term.ready()
        term.keys("create 10,10+5,3", "Enter")
        term.ready()
        term.keys("Up", "Enter")
        term.wait_for("Alerta: Os retângulos em (10, 1) e (10, 4) podem ser unidos.")
        # Left and Backspace edit the line; Ctrl-E goes to its end.
        term.ready()
        term.keys("creaxte", "Left", "Left", "BSpace", "C-e", " 30,10+2,2", "Enter")
        term.wait_for(CREATED, 3)
        # Tab completes a command word.
        term.ready()
        term.keys("mer", "Tab", "10,1+10,4", "Enter")
        term.wait_for("Success: Rectangles merged successfully.")
        # Ctrl-C drops the line being typed; the table is still there for the next command.
        term.ready()
        term.keys("moveright 10,1+50", "C-c")
        term.ready()
        term.keys("moveright 10,1+5", "Enter")
        screen = term.wait_for("Success: Rectangle moved successfully.")
        if "Rectangle cannot be moved" in screen:
            raise AssertionError("the interrupted line was run")
        if "02 |               xooox" not in screen:
            raise AssertionError("the merged rectangle did not move to column 15")
        # Ctrl-D on an empty line ends the run as done does.
        term.ready()
        term.keys("C-d")
        status = term.exit_status()
        term.wait_for(FAREWELL)
        if status != 0:
            raise AssertionError(f"exit status {status} after Ctrl-D")
    finally:
        term.close()


def second_run(program, scratch, env):
    """Up recalls the lines of the first run, latest first."""
    term = Terminal(scratch, shlex.quote(program), env)
    try:
        term.ready()
        term.keys("Up")
        term.wait_for(PROMPT + "moveright 10,1+5")
        term.keys("Up")
        term.wait_for(PROMPT + "merge 10,1+10,4")
        term.keys("Enter")
        term.wait_for("Error: Cannot merge the specified rectangles.")
        term.ready()
        term.keys("C-d")
        term.exit_status()
    finally:
        term.close()


def unwritable_history(program, scratch):
    """A history file that cannot be written changes nothing on the terminal's screen, which
    shows standard output, and is reported once on standard error."""
    err = os.path.join(scratch, "stderr")
    screens = []
    for history in ["", os.path.join(scratch, "not-a-folder", "history")]:
        term = Terminal(scratch, f"{shlex.quote(program)} 2>{err}",
                        {"HOME": scratch, "RECTANGLES_HISTORY": history})
        try:
            for command in ["create 1,1+2,2", "create 5,1+2,2", "done"]:
                term.ready()
                term.keys(command, "Enter")
            term.exit_status()
            screens.append(term.wait_for(FAREWELL))
        finally:
            term.close()
    if screens[0] != screens[1]:
        raise AssertionError(f"the screens differ:\n{screens[0]}\n---\n{screens[1]}")
    lines = open(err).read().splitlines()
    if len(lines) != 1 or not lines[0].startswith("rectangles: cannot ") or \
            "the history file" not in lines[0]:
        raise AssertionError(f"standard error: {lines!r}")


def signal_leaves_terminal_as_found(program, scratch):
    """A run ended by a signal while the editor holds the terminal leaves it as it was found."""
    files = {name: os.path.join(scratch, name) for name in ["before", "after", "pid"]}
    # Job control, as in an interactive shell: the program runs in a process group of its own,
    # which is where the editor passes the signal on once the terminal is restored.
    command = (f"set -m; stty -g > {files['before']}; "
               f"sh -c 'echo $$ > {files['pid']}; exec {shlex.quote(program)}'; "
               f"stty -g > {files['after']}")
    term = Terminal(scratch, f"bash -c {shlex.quote(command)}",
                    {"HOME": scratch, "RECTANGLES_HISTORY": ""})
    try:
        term.ready()
        term.keys("crea")
        os.kill(int(open(files["pid"]).read()), signal.SIGTERM)
        term.exit_status()
        before, after = (open(files[name]).read() for name in ["before", "after"])
        if not before or before != after:
            raise AssertionError(f"terminal settings {before!r} before, {after!r} after")
    finally:
        term.close()


def history_in_state_home(state):
    if not os.path.isfile(os.path.join(state, "rectangles", "history")):
        raise AssertionError("no history file in XDG_STATE_HOME")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        open(os.path.join(scratch, "not-a-folder"), "w").close()
        state = os.path.join(scratch, "state")
        env = {"HOME": scratch, "XDG_STATE_HOME": state}
        checks = [
            ("edit, recall, complete, interrupt and end a run",
             lambda: first_run(program, scratch, env)),
            ("the history file is where XDG_STATE_HOME says",
             lambda: history_in_state_home(state)),
            ("a second run recalls the first run's lines", lambda: second_run(program, scratch, env)),
            ("an unwritable history file", lambda: unwritable_history(program, scratch)),
            ("a signal leaves the terminal as it was found",
             lambda: signal_leaves_terminal_as_found(program, scratch)),
        ]
        failures = 0
        for name, check in checks:
            try:
                check()
                print(f"ok: {name}")
            except AssertionError as problem:
                print(f"FAIL: {name}: {problem}")
                failures += 1
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
