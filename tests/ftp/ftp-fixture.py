#!/usr/bin/python3
# FTP servers for the FTP tests and the ftp-read benchmark, on 127.0.0.1 only, on free ports:
#   main    pyftpdlib over CTL/root: user korv/secret (full rights), reader/readonly (read only),
#           anonymous (read only); the folder "hostile" lists made-up names that try to leave it,
#           the folder "stall" sends one entry and then nothing for up to 20 seconds
#           the user slow/slow stalls in its login the same way ("stall.go" logs it in, the other two
#           refuse it with 530)
#   The stall is steered through files in CTL: it creates "stall.entered" when it starts waiting,
#   and ends as soon as "stall.go" (the listing finishes), "stall.reset" (the data connection is
#   reset; the control connection stays) or "stall.drop" (the control connection is closed)
#   appears; it takes that file away. Each control connection of the main server gets a number,
#   and "events.txt" records "login N", "stall N" and "closed N" as they happen.
#   idle    the same root and users, but it drops a control connection idle for 1 second
#   dying   the same root in a process of its own that exits in the middle of sending dies.bin
#   On the main server a file whose name starts with "nospace" takes 4096 bytes of an upload, then
#   its disk is full: the server keeps the part and answers "426 ...; transfer aborted."; one whose
#   name starts with "cut" takes 256 KiB, then the server drops both connections of that session
#   without a word, as if it had died. The server tells no size (SIZE) of a file whose name starts
#   with "nosize", as servers without that command do; in a folder whose name holds "lie550" SIZE
#   and MDTM answer 550 for every file. A file whose name starts with "notime" is
#   listed with a date that makes no date ("Feb 31 99:99"), as if the server could not tell its time.
#   On the main server downloads of files named "stallread...", "stallstart..." and "stallreply..."
#   stall as hostile_downloads.py describes, through the same stall and its controls; a folder
#   "devices" lists files whose names Windows cannot hold; "late426...", "zerolisted..." and
#   "oversize..." end their downloads as hostile_downloads.py describes.
#   silent  accepts connections and never says a word
# Uploads and listings of the main server that hide or stall (a test makes the folder or names the
# file): a folder whose name starts with "hidedots" leaves the names that begin with a dot out of
# its listing, as common servers do by default; an upload to a name that starts with "stallwrite"
# stops being read after 64 KiB, through the stall and its controls ("resumed N" once it goes on);
# a file whose name holds "unsized" is listed with a size that cannot be read ("many") and is not
# sized by SIZE either. Every STOR and DELE is recorded in events.txt as "stor NAME" and
# "dele NAME" (the name without its folder) before the server acts on it.
# Listings that misbehave (the block "Hostile listings" below; a test makes the folder it lists,
# so other tests' roots stay as they were): a folder "list-mixed" lists
# blank lines, "total N", junk, names with blanks, sizes past 32 bits, a 5,000-character name, a
# name twice, a name with a NUL in it, dates and sizes that cannot be read, an ISO date
# (ls --time-style=long-iso) and a DOS line among good lines; "list-cut" ends its data with "426"
# after two lines; "list-drop" drops the control connection after one line; "list-endless" sends lines until the client goes (at most 30 seconds
# or 5,000,000 lines). The user badpasv/badpasv gets a PASV reply without a port, otherhost/otherhost (who may
# upload) one that names 127.0.0.2 for the data; stallpasv/stallpasv gets its PASV reply only after the
# stall (below) ends with "stall.go", and stallnoop/stallnoop its reply to NOOP the same way.
# The user pure/pure (full rights) gets what servers that read LIST's argument as options and
# patterns answer: any LIST with an argument lists nothing and ends with a 226, as if the folder were
# empty; a LIST without one lists the current folder. No user may change into a folder whose name
# starts with "nocwd" (550), though its listing and files can be had by their paths. The user
# cwdtwice/cwdtwice (full rights) gets every CWD answered twice, as a server out of step does. The
# server closes the control connection right after its reply to a CWD into a folder whose name
# starts with "dropalways", and to the first one into a folder whose name starts with "droponce".
# The ports go to CTL/ports.txt once all listen. Everything stops when CTL/stop appears, when CTL
# vanishes, or after --lifetime seconds, whichever comes first.
import errno
import itertools
import os
import socket
import struct
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

import hostile_downloads

HOSTILE_NAMES = ["../../escape.txt", "..\\..\\escape2.txt", "a/b.txt", "a\\b.txt", "c:evil.txt",
                 "ctl\x01name.txt", "..", ".", "good.txt"]


STOP_FILE = None
CTL = None
EVENTS_LOCK = threading.Lock()
SESSION_NUMBERS = itertools.count(1)
DROPPED_ONCE = set()


def record(line):
    if CTL is None:
        return
    with EVENTS_LOCK:
        with open(os.path.join(CTL, "events.txt"), "a") as out:
            out.write(line + "\n")


def take_stall_command():
    for mode in ("go", "reset", "drop"):
        path = os.path.join(CTL, "stall." + mode)
        if os.path.exists(path):
            os.remove(path)
            return mode
    return None


def stall(handler):
    """Records the stall, signals it and waits for a command (None after 20 seconds or at stop)."""
    record("stall %d" % getattr(handler, "session_number", 0))
    if CTL is None:
        return None
    open(os.path.join(CTL, "stall.entered"), "w").close()
    end = time.time() + 20
    while time.time() < end and not (STOP_FILE and os.path.exists(STOP_FILE)):
        mode = take_stall_command()
        if mode:
            return mode
        time.sleep(0.05)
    return None


class FullFile(hostile_downloads.WrappedFile):
    """A file on a disk that fills up after `room` bytes; with a handler, the server of that
    session dies there instead."""

    def __init__(self, f, room, handler=None):
        hostile_downloads.WrappedFile.__init__(self, f)
        self.room = room
        self.handler = handler

    def write(self, data):
        room = self.room - self.f.tell()
        if len(data) > room:
            self.f.write(data[:max(room, 0)])
            self.f.flush()
            if self.handler is not None:
                channel = self.handler.data_channel
                if channel is not None:
                    channel.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    channel._resp = ()
                    channel.close()
                self.handler.close()
                return len(data)
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        return self.f.write(data)


class StallingUpload(hostile_downloads.WrappedFile):
    """A file being uploaded that stops taking data once `before` bytes came: the server stops
    reading the data connection until the stall ends."""

    def __init__(self, f, before, handler):
        hostile_downloads.WrappedFile.__init__(self, f)
        self.before = before
        self.handler = handler
        self.stalled = False

    def write(self, data):
        if not self.stalled and self.f.tell() + len(data) > self.before:
            self.stalled = True
            stall(self.handler)
            record("resumed %d" % getattr(self.handler, "session_number", 0))
        return self.f.write(data)


UNSIZED_LINE = b"-rw-r--r--   1 owner    group        many Jan 01  2020 "


# ---- Hostile listings: one misbehaviour per folder or user, kept apart from the rest ----------

def listing_line(name, size=5, kind="-"):
    return ("%srw-r--r--   1 owner    group %11d Jan 01  2020 " % (kind, size)).encode() + name + b"\r\n"


LONG_NAME = b"L" * 5000

MIXED_LISTING = [
    b"total 42\r\n",
    listing_line(b"plain.txt", 5),
    b"\r\n",
    b"     \r\n",
    b"\x00\xff@@ junk\r\n",
    listing_line(b"a b.txt", 7),
    listing_line(b"big.bin", 5000000000),
    listing_line(LONG_NAME, 1),
    listing_line(b"dup.txt", 1),
    listing_line(b"dup.txt", 2),
    b"01-31-20  10:15AM       <DIR>          dos dir\r\n",
    listing_line(b"a", 9),
    listing_line(b"a\x00../../evil", 4),
    b"-rw-r--r--   1 owner    group           6 Foo 99 99:99 nodate.txt\r\n",
    b"-rw-r--r--   1 owner    group           6 Feb 31  2020 feb31.txt\r\n",
    b"-rw-r--r--   1 owner    group          12 2020-01-31 12:00 old notes.txt\r\n",
    b"-rw-r--r--   1 owner    group          -5 Jan 01  2020 negsize.txt\r\n",
    b"-rw-r--r--   1 owner    group        many Jan 01  2020 wordsize.txt\r\n",
    listing_line(b"after.txt", 3),
]


def endless_listing():
    end = time.time() + 30
    for i in range(5000000):
        if time.time() > end or (STOP_FILE and os.path.exists(STOP_FILE)):
            return
        yield listing_line(b"endless%07d.txt" % i)


def abort_data(handler, reply):
    """Resets the data connection and answers reply on the control connection."""
    channel = handler.data_channel
    if channel is not None:
        channel.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        channel._resp = (reply, lambda *args, **kw: None)
        channel.close()


def hostile_listing(handler, mode):
    if mode == "mixed":
        yield from MIXED_LISTING
    elif mode == "cut":
        yield listing_line(b"one.txt")
        yield listing_line(b"two.txt")
        abort_data(handler, "426 Connection closed; transfer aborted.")
    elif mode == "drop":
        yield listing_line(b"one.txt")
        handler.close()
    elif mode == "endless":
        yield from endless_listing()


HOSTILE_LISTING_MODES = ("mixed", "cut", "drop", "endless")


def hostile_listing_mode(basedir):
    name = os.path.basename(os.path.normpath(basedir))
    if name.startswith("list-") and name[5:] in HOSTILE_LISTING_MODES:
        return name[5:]
    return None


def hostile_pasv_reply(username, reply):
    """The PASV reply the hostile users get in place of reply."""
    if not reply.startswith("227"):
        return reply
    if username == "badpasv":
        return "227 Entering passive mode (garbage)."
    if username == "otherhost":
        return reply.replace("(127,0,0,1,", "(127,0,0,2,")
    return reply

# ---- end of the hostile listings ----------------------------------------------------------------


class FixtureFS(AbstractedFS):
    def open(self, filename, mode):
        f = AbstractedFS.open(self, filename, mode)
        name = os.path.basename(filename)
        if "w" in mode or "a" in mode:
            if name.startswith("nospace"):
                return FullFile(f, 4096)
            if name.startswith("cut"):
                return FullFile(f, 256 * 1024, self.cmd_channel)
            if name.startswith("stallwrite"):
                return StallingUpload(f, 64 * 1024, self.cmd_channel)
        if "r" in mode:
            return hostile_downloads.open_for_reading(f, name, self.cmd_channel, stall, record)
        return f

    def lstat(self, path):
        return hostile_downloads.claimed_stat(path, AbstractedFS.lstat(self, path))

    def getsize(self, path):
        return hostile_downloads.claimed_size(path, AbstractedFS.getsize(self, path))

    def listdir(self, path):
        hostile_downloads.before_listing(path)
        return AbstractedFS.listdir(self, path)

    def format_list(self, basedir, listing, ignore_err=True):
        mode = hostile_listing_mode(basedir)
        if mode:
            yield from hostile_listing(self.cmd_channel, mode)
            return
        if os.path.basename(os.path.normpath(basedir)) == "stall":
            handler = self.cmd_channel
            yield b"-rw-r--r--   1 owner    group           5 Jan 01 00:00 first.txt\r\n"
            mode = stall(handler)
            if mode == "reset":
                channel = handler.data_channel
                if channel is not None:
                    channel.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    channel._resp = ("426 Data connection reset; transfer aborted.", lambda *args, **kw: None)
                    channel.close()
            elif mode == "drop":
                handler.close()
            if mode in ("go", None):
                yield b"-rw-r--r--   1 owner    group           6 Jan 01 00:00 second.txt\r\n"
            return
        if os.path.basename(os.path.normpath(basedir)) == "hostile":
            for name in HOSTILE_NAMES:
                line = "-rw-r--r--   1 owner    group           5 Jan 01 00:00 %s\r\n" % name
                yield line.encode("utf8")
            return
        if os.path.basename(os.path.normpath(basedir)).startswith("hidedots"):
            listing = [name for name in listing if not name.startswith(".")]
        unsized = [name for name in listing if "unsized" in name and os.path.isfile(os.path.join(basedir, name))]
        listing = [name for name in listing if name not in unsized]
        for line in AbstractedFS.format_list(self, basedir, listing, ignore_err):
            yield without_time(line)
        for name in unsized:
            yield UNSIZED_LINE + name.encode("utf8") + b"\r\n"


def without_time(line):
    """The listing line of a "notime" file with its 12-character date made unreadable."""
    name = line.find(b" notime")
    if name < 12 or not line.endswith(b"\r\n"):
        return line
    return line[:name - 12] + b"Feb 31 99:99" + line[name:]


def make_handler(root, idle_timeout=None):
    authorizer = DummyAuthorizer()
    authorizer.add_user("korv", "secret", root, perm="elradfmwMT")
    authorizer.add_user("reader", "readonly", root, perm="elr")
    authorizer.add_user("slow", "slow", root, perm="elr")
    authorizer.add_user("badpasv", "badpasv", root, perm="elr")
    authorizer.add_user("otherhost", "otherhost", root, perm="elradfmw")
    authorizer.add_user("stallpasv", "stallpasv", root, perm="elr")
    authorizer.add_user("stallnoop", "stallnoop", root, perm="elr")
    authorizer.add_user("pure", "pure", root, perm="elradfmwMT")
    authorizer.add_user("cwdtwice", "cwdtwice", root, perm="elradfmwMT")
    # The search tests' user: below "search", one folder it may not list and one whose files it
    # may not download.
    authorizer.add_user("searcher", "seek", root, perm="elr")
    for name, perm in (("denied-list", "e"), ("denied-read", "el")):
        folder = os.path.join(root, "search", name)
        if os.path.isdir(folder):
            authorizer.override_perm("searcher", folder, perm, recursive=True)
    authorizer.add_anonymous(root)

    class Handler(FTPHandler):
        def on_connect(self):
            self.session_number = next(SESSION_NUMBERS)

        def handle_auth_success(self, home, password, msg_login):
            # Recorded before the 230 goes out (on_login comes after it): a client that has
            # logged in finds its login in the record.
            record("login %d" % self.session_number)
            return FTPHandler.handle_auth_success(self, home, password, msg_login)

        def on_disconnect(self):
            record("closed %d" % getattr(self, "session_number", 0))

        def ftp_STOR(self, file, mode="w"):
            record("stor %s" % os.path.basename(file))
            return FTPHandler.ftp_STOR(self, file, mode)

        def ftp_DELE(self, path):
            record("dele %s" % os.path.basename(path))
            return FTPHandler.ftp_DELE(self, path)

        def denies_files(self, path, verb):
            """A folder whose name holds "lie550" answers 550 to SIZE and MDTM for every file, as
            servers do that will not size or date anything."""
            if "lie550" not in os.path.basename(os.path.dirname(os.path.normpath(path))):
                return False
            self.respond("550 Could not get file %s." % verb)
            return True

        def ftp_MDTM(self, path):
            if self.denies_files(path, "time"):
                return
            return FTPHandler.ftp_MDTM(self, path)

        def ftp_SIZE(self, path):
            if self.denies_files(path, "size"):
                return
            name = os.path.basename(path)
            if name.startswith("nosize") or "unsized" in name:
                self.respond("502 Command not implemented.")
                return
            return FTPHandler.ftp_SIZE(self, path)

        def ftp_RETR(self, file):
            hostile_downloads.before_retr(self, file, stall, record)
            return FTPHandler.ftp_RETR(self, file)

        def respond(self, resp, logfun=None):
            resp = hostile_downloads.final_reply(self, hostile_pasv_reply(self.username, resp))
            if resp is None:
                self.close()
                return
            if logfun is None:
                return FTPHandler.respond(self, resp)
            return FTPHandler.respond(self, resp, logfun)

        def pre_process_command(self, line, cmd, arg):
            if cmd == "LIST" and arg and self.username == "pure" and self.authenticated:
                # The argument is taken apart into options and patterns that match nothing.
                self.push_dtp_data(BufferedIteratorProducer(iter(())), isproducer=True, cmd="LIST")
                return
            return FTPHandler.pre_process_command(self, line, cmd, arg)

        def ftp_CWD(self, path):
            if os.path.basename(os.path.normpath(path)).startswith("nocwd"):
                self.respond("550 Cannot change to that folder.")
                return
            name = os.path.basename(os.path.normpath(path))
            if name.startswith("dropalways") or (name.startswith("droponce") and path not in DROPPED_ONCE):
                DROPPED_ONCE.add(path)
                FTPHandler.ftp_CWD(self, path)
                self.close_when_done()
                return
            if self.username == "cwdtwice":
                FTPHandler.ftp_CWD(self, path)
                self.respond("250 Said twice.")
                return
            return FTPHandler.ftp_CWD(self, path)

        def ftp_PASV(self, line):
            if self.username == "stallpasv" and stall(self) != "go":
                self.close()
                return
            return FTPHandler.ftp_PASV(self, line)

        def ftp_NOOP(self, line):
            if self.username == "stallnoop" and stall(self) != "go":
                self.close()
                return
            return FTPHandler.ftp_NOOP(self, line)

        def ftp_PASS(self, line):
            if self.username == "slow" and stall(self) != "go":
                self.respond("530 Login refused after a wait.")
                return
            return FTPHandler.ftp_PASS(self, line)

    Handler.authorizer = authorizer
    Handler.abstracted_fs = FixtureFS
    Handler.passive_ports = None
    Handler.masquerade_address = None
    Handler.auth_failed_timeout = 0.1
    Handler.banner = "Korvane test server"
    if idle_timeout:
        Handler.timeout = idle_timeout
    return Handler


def serve(server):
    server.serve_forever(timeout=0.2, handle_exit=False)


def run_dying(root, port_file):
    # A process of its own, so that it can end abruptly in the middle of a transfer.
    class DyingFile(hostile_downloads.WrappedFile):
        def __init__(self, f):
            hostile_downloads.WrappedFile.__init__(self, f)
            self.sent = 0

        def read(self, n):
            if self.sent >= 256 * 1024:
                os._exit(0)
            data = self.f.read(min(n, 16384))
            self.sent += len(data)
            return data

    class DyingFS(FixtureFS):
        def open(self, filename, mode):
            f = FixtureFS.open(self, filename, mode)
            if os.path.basename(filename) == "dies.bin" and "r" in mode:
                return DyingFile(f)
            return f

    handler = make_handler(root)
    handler.abstracted_fs = DyingFS
    server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever(timeout=0.2, handle_exit=False)


def main():
    ctl = sys.argv[1]
    lifetime = 600
    if len(sys.argv) > 3 and sys.argv[2] == "--lifetime":
        lifetime = int(sys.argv[3])
    if len(sys.argv) > 2 and sys.argv[2] == "--dying":
        run_dying(os.path.join(ctl, "root"), os.path.join(ctl, "dying.port"))
        return
    # The servers outlive a test that ends without stopping them (a crash, a failed assertion that
    # skips the stop) by up to --lifetime: they must not hold the test's output pipe that long, or
    # whoever reads it (ctest) waits for them. Their own output goes to a file in CTL.
    os.makedirs(ctl, exist_ok=True)
    log = os.open(os.path.join(ctl, "fixture.log"), os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
    null = os.open(os.devnull, os.O_RDONLY)
    os.dup2(null, 0)
    os.dup2(log, 1)
    os.dup2(log, 2)
    os.close(null)
    os.close(log)
    # Nor any other pipe end a starter let through.
    os.closerange(3, 1024)
    global STOP_FILE, CTL
    STOP_FILE = os.path.join(ctl, "stop")
    CTL = ctl
    root = os.path.join(ctl, "root")
    os.makedirs(os.path.join(root, "hostile"), exist_ok=True)
    os.makedirs(os.path.join(root, "stall"), exist_ok=True)
    for name in ("stop", "ports.txt", "dying.port", "events.txt", "stall.entered", "stall.go", "stall.reset",
                 "stall.drop"):
        try:
            os.remove(os.path.join(ctl, name))
        except FileNotFoundError:
            pass

    import logging
    logging.basicConfig(level=logging.CRITICAL)

    main_server = ThreadedFTPServer(("127.0.0.1", 0), make_handler(root))
    idle_server = ThreadedFTPServer(("127.0.0.1", 0), make_handler(root, idle_timeout=1))
    silent = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)
    silent.settimeout(0.2)
    held = []

    import subprocess
    dying = subprocess.Popen([sys.executable, os.path.abspath(__file__), ctl, "--dying"],
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dying_port_file = os.path.join(ctl, "dying.port")
    deadline = time.time() + 20
    while not os.path.exists(dying_port_file) and time.time() < deadline:
        time.sleep(0.05)
    dying_port = open(dying_port_file).read().strip() if os.path.exists(dying_port_file) else "0"

    for server in (main_server, idle_server):
        threading.Thread(target=serve, args=(server,), daemon=True).start()

    ports = "main=%d\nidle=%d\ndying=%s\nsilent=%d\n" % (
        main_server.address[1], idle_server.address[1], dying_port, silent.getsockname()[1])
    with open(os.path.join(ctl, "ports.tmp"), "w") as out:
        out.write(ports)
    os.replace(os.path.join(ctl, "ports.tmp"), os.path.join(ctl, "ports.txt"))

    end = time.time() + lifetime
    try:
        while time.time() < end and os.path.isdir(ctl) and not os.path.exists(os.path.join(ctl, "stop")):
            try:
                conn, _ = silent.accept()
                held.append(conn)
            except socket.timeout:
                pass
    finally:
        for conn in held:
            conn.close()
        silent.close()
        main_server.close_all()
        idle_server.close_all()
        hostile_downloads.remove_devices(root)
        if dying.poll() is None:
            dying.kill()
        dying.wait()


if __name__ == "__main__":
    main()
