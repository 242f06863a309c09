# Sourced by the scripts that make benchmark data on the Linux side below the sandbox (drive S:),
# where Wine would take far longer to make it. data_dir NAME sets dir to the sandbox's folder NAME
# and ends the script at once when a marker file says that folder is complete (a complete folder
# is left as it is); otherwise it makes the folder anew, empty. data_done marks it complete.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sandbox=${KORV_WINE_DIR:-$root/build/wine}/sandbox
data_dir() {
  dir=$sandbox/$1
  [ -f "$dir/complete" ] && exit 0
  rm -rf "$dir"
  mkdir -p "$dir"
}
data_done() { touch "$dir/complete"; }
