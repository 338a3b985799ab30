# Sourced: private Xvfb servers. The server picks a free display number
# itself (-displayfd), so concurrent runs never race for one.
#   start_private_xvfb DIR   starts a server, exports DISPLAY (false when it
#                            does not start); DIR receives the display number
#   use_display_or_xvfb DIR  keeps a working DISPLAY, else starts a server
#   stop_private_xvfb        ends the server this shell started
private_xvfb_pid=""

start_private_xvfb() {
  local dir=$1
  rm -f "$dir/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dir/display" 2>/dev/null &
  private_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    if [ -s "$dir/display" ]; then
      export DISPLAY=":$(head -n 1 "$dir/display")"
      return 0
    fi
    sleep 0.1
  done
  echo "xvfb.sh: could not start Xvfb" >&2
  return 1
}

use_display_or_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  start_private_xvfb "$1"
}

stop_private_xvfb() {
  if [ -n "$private_xvfb_pid" ]; then
    kill "$private_xvfb_pid" 2>/dev/null && wait "$private_xvfb_pid" 2>/dev/null
  fi
  private_xvfb_pid=""
  return 0
}
