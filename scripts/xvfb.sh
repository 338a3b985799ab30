# Sourced: private Xvfb servers. The server picks a free display number
# itself (-displayfd), so concurrent runs never race for one. It never
# resets (-noreset): a reset, when the last running client leaves, drops
# a client still in its connection setup. A display is handed out once a
# client connects to it; otherwise that server is stopped and another one
# started.
#   start_private_xvfb DIR   starts a server, exports DISPLAY (false when it
#                            does not start); DIR receives the display number
#                            and the server's log, xvfb.log
#   use_display_or_xvfb DIR  keeps a working DISPLAY, else starts a server
#   stop_private_xvfb        ends the server this shell started
private_xvfb_pid=""

start_private_xvfb() {
  local dir=$1 _
  rm -f "$dir/xvfb.log"
  for _ in 1 2 3; do
    launch_private_xvfb "$dir" && return 0
    stop_private_xvfb
  done
  echo "xvfb.sh: could not start Xvfb (log in $dir/xvfb.log)" >&2
  return 1
}

# One server; true once it has reported its number and answers a client.
launch_private_xvfb() {
  local dir=$1 n="" _
  rm -f "$dir/display"
  Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp \
    5>"$dir/display" 2>>"$dir/xvfb.log" &
  private_xvfb_pid=$!
  echo "xvfb.sh: started Xvfb, pid $private_xvfb_pid" >> "$dir/xvfb.log"
  for _ in $(seq 100); do
    # The number counts once its line is complete.
    read -r n < "$dir/display" 2>/dev/null && break
    n=""
    private_xvfb_alive || return 1
    sleep 0.1
  done
  [ -n "$n" ] || { echo "xvfb.sh: no display number" >> "$dir/xvfb.log"; return 1; }
  for _ in $(seq 100); do
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && private_xvfb_alive; then
      if [ -S "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        echo "xvfb.sh: display :$n answers" >> "$dir/xvfb.log"
        return 0
      fi
      echo "xvfb.sh: the socket of :$n is gone" >> "$dir/xvfb.log"
      return 1
    fi
    private_xvfb_alive || return 1
    sleep 0.1
  done
  echo "xvfb.sh: display :$n does not answer" >> "$dir/xvfb.log"
  return 1
}

private_xvfb_alive() {
  kill -0 "$private_xvfb_pid" 2>/dev/null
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
