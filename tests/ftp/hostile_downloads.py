# Downloads from a server that misbehaves, for ftp-fixture.py's main server. The mode is the start
# of the file's name:
#   stallread   sends the first 64 KiB, then nothing: the data connection stays open and silent
#   stallmid    the same after 100,000 bytes, in the middle of a reader's 64 KiB piece
#   stallstart  answers RETR with 150 and opens the data connection, but sends no byte
#   stallreply  never answers RETR at all: the client waits on the control connection
# Each waits through the fixture's stall (signalled by "stall.entered", ended by "stall.go" and the
# others, or after 20 seconds) and records "resumed N" in events.txt when it ends, so a test can
# tell that its client gave up while the server still stalled; then the rest of the file follows
# and the transfer ends as usual.
#   halfdead    sends the first half of the file, ends the data connection as if that were all,
#               and closes the control connection without the final reply: a server that died
# Three more end as the server chooses, once all bytes went out:
#   late426     sends the whole file, then answers "426" where "226" belongs
#   zerolisted  listed and sized (SIZE) as 0 bytes, whatever it holds
#   oversize    listed and sized as half of what it holds
# A folder named "devices" that a test makes gets, when it is first listed, files whose names
# Windows cannot hold (devices, reserved characters, a trailing dot or blank) beside one plain
# "neighbour.txt"; they are removed again when the servers stop.
import os

DEVICE_NAMES = ["NUL", "CON", "COM1.txt", "a*b.txt", "a|b.txt", "a<b.txt", "a?b.txt", 'a"b.txt', "dot.", "blank "]

STALL_AFTER = 64 * 1024
STALL_MID = 100000


class WrappedFile:
    """The server's file object around the real file f: what the server asks of it besides the
    reads or writes that a misbehaving file changes. The fixture's own odd files (a full disk, a
    stalled upload, a dying server) build on it too."""

    def __init__(self, f):
        self.f = f
        self.name = f.name
        self.closed = False

    def seek(self, *args):
        return self.f.seek(*args)

    def tell(self):
        return self.f.tell()

    def close(self):
        self.closed = True
        self.f.close()


class StallingFile(WrappedFile):
    """A file that stalls its reader once `before` bytes have gone out."""

    def __init__(self, f, before, handler, stall):
        WrappedFile.__init__(self, f)
        self.before = before
        self.handler = handler
        self.stall = stall  # waits; the module's own, which records the end
        self.sent = 0
        self.stalled = False

    def read(self, n):
        if not self.stalled and self.sent + n > self.before:
            if self.sent < self.before:
                n = self.before - self.sent
            else:
                self.stalled = True
                self.stall(self.handler)
        data = self.f.read(n)
        self.sent += len(data)
        return data


class HalfFile(WrappedFile):
    """A file whose reader sees its end after `limit` bytes."""

    def __init__(self, f, limit):
        WrappedFile.__init__(self, f)
        self.limit = limit

    def read(self, n):
        n = min(n, self.limit - self.f.tell())
        return self.f.read(n) if n > 0 else b""


def recorded(stall, record):
    def wait(handler):
        mode = stall(handler)
        record("resumed %d" % getattr(handler, "session_number", 0))
        return mode
    return wait


def open_for_reading(f, name, handler, stall, record):
    """The file the server reads a download from: f itself unless the name asks for a stall."""
    if name.startswith("stallread"):
        return StallingFile(f, STALL_AFTER, handler, recorded(stall, record))
    if name.startswith("stallmid"):
        return StallingFile(f, STALL_MID, handler, recorded(stall, record))
    if name.startswith("stallstart"):
        return StallingFile(f, 0, handler, recorded(stall, record))
    if name.startswith("halfdead"):
        handler.half_dead = True
        return HalfFile(f, os.fstat(f.fileno()).st_size // 2)
    return f


def before_retr(handler, path, stall, record):
    """Holds RETR of path unanswered for as long as the stall lasts, when its name asks for it."""
    name = os.path.basename(path)
    handler.late_426 = name.startswith("late426")
    if name.startswith("stallreply"):
        recorded(stall, record)(handler)


def final_reply(handler, reply):
    """The reply that ends a transfer: a "late426" download's 226 becomes a 426; a "halfdead"
    one's is None: the control connection closes without it."""
    if reply.startswith("226") and getattr(handler, "half_dead", False):
        handler.half_dead = False
        return None
    if reply.startswith("226") and getattr(handler, "late_426", False):
        handler.late_426 = False
        return "426 Connection closed; transfer aborted."
    return reply


def claimed_size(path, size):
    """The size the listing and SIZE tell for path, which really holds size bytes."""
    name = os.path.basename(path)
    if name.startswith("zerolisted"):
        return 0
    if name.startswith("oversize"):
        return size // 2
    return size


def claimed_stat(path, st):
    """st with the claimed size in place of the real one."""
    claimed = claimed_size(path, st.st_size)
    if claimed == st.st_size:
        return st
    fields = list(st[:10])
    fields[6] = claimed
    return os.stat_result(fields)


def before_listing(folder):
    """Fills a folder named "devices" before it is listed."""
    if os.path.basename(os.path.normpath(folder)) != "devices":
        return
    for name in DEVICE_NAMES + ["neighbour.txt"]:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            with open(path, "w") as out:
                out.write(name)


def remove_devices(root):
    """Removes the odd names again: Windows could not remove them."""
    for folder, _, _ in os.walk(root):
        if os.path.basename(folder) == "devices":
            for name in DEVICE_NAMES:
                try:
                    os.remove(os.path.join(folder, name))
                except OSError:
                    pass
