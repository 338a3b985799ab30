# Sourced: starts a private Xvfb and exports DISPLAY when none is set.
# The caller's EXIT trap should run stop_private_xvfb.
private_xvfb_pid=""
start_private_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    private_xvfb_pid=$!
    export DISPLAY=":$n"
    local tries
    for tries in $(seq 1 50); do
      if xdpyinfo >/dev/null 2>&1; then return 0; fi
      sleep 0.1
    done
    kill "$private_xvfb_pid" 2>/dev/null || true
    private_xvfb_pid=""
  done
  echo "xvfb.sh: could not start Xvfb" >&2
  return 1
}
stop_private_xvfb() {
  if [ -n "$private_xvfb_pid" ]; then kill "$private_xvfb_pid" 2>/dev/null || true; fi
}
