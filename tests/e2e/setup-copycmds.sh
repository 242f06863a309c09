#!/usr/bin/env bash
# The copy scenarios' drives, and a target folder whose plan.txt is a link to a file outside it
# (Windows programs cannot make links under Wine).
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/e2e-copycmds-link
rm -rf "$root"
mkdir -p "$root/src" "$root/dst" "$root/outside"
printf 'the new plan, longer than the old one' >"$root/src/plan.txt"
printf 'the plan kept elsewhere' >"$root/outside/plan.txt"
ln -s ../outside/plan.txt "$root/dst/plan.txt"
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
