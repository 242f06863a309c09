#!/usr/bin/env bash
# Puts a link to a folder in the place of an entry, as another program might while a delete waits
# on a question (Wine makes no links itself). Arguments, as Unix paths: the entry, the link's
# target, and a file written last to say that the link stands.
set -eu
rm -rf -- "$1"
ln -s -- "$2" "$1"
: >"$3"
