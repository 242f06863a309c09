#!/usr/bin/env python3
# Checks an archive this system packed against the tree it was packed from, with the real tools:
# unzip -t passes, and unzip -Z1 and Python's zipfile both list every file and every empty folder
# ("dir/") of the tree, with the file's bytes, each name under the tree's own folder name. Writes
# "ok" or what differs to the result file.
import os, subprocess, sys, zipfile
archive, tree, result = sys.argv[1:4]
top = os.path.basename(os.path.normpath(tree)) + "/"
problems = []
env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
test = subprocess.run(["unzip", "-tq", archive], capture_output=True, env=env)
if test.returncode != 0:
    problems.append("unzip -t: %r" % test.stdout.decode(errors="replace")[-300:])
expected = {}
for dirpath, dirnames, filenames in os.walk(tree):
    rel = os.path.relpath(dirpath, tree)
    if rel != "." and not dirnames and not filenames:
        expected[top + rel + "/"] = None
    for fn in filenames:
        expected[top + os.path.normpath(os.path.join(rel, fn))] = open(os.path.join(dirpath, fn), "rb").read()
listed = subprocess.run(["unzip", "-Z1", archive], capture_output=True, env=env).stdout.decode("utf-8", "replace")
unzip_names = set(listed.splitlines())
with zipfile.ZipFile(archive) as zf:
    py_names = set(zf.namelist())
    for name, data in expected.items():
        if name not in py_names:
            problems.append("zipfile misses %r" % name)
        elif data is not None and zf.read(name) != data:
            problems.append("zipfile: other bytes in %r" % name)
for name in expected:
    if name not in unzip_names:
        problems.append("unzip -Z1 misses %r" % name)
for name in py_names:
    if not name.endswith("/") and name not in expected:
        problems.append("an entry not in the tree: %r" % name)
open(result, "w", encoding="utf-8").write("ok\n" if not problems else "\n".join(problems) + "\n")
