# Sourced by end-to-end scripts: a private Xvfb of their own, so that no other
# test's window covers the viewer in a screenshot.
# startPrivateDisplay DIR exports DISPLAY (false when Xvfb does not start);
# stopPrivateDisplay ends it.
privateXvfbPid=""

startPrivateDisplay() {
  local dir=$1
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dir/display" 2>/dev/null &
  privateXvfbPid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && { export DISPLAY=":$(head -n 1 "$dir/display")"; return 0; }
    sleep 0.1
  done
  return 1
}

stopPrivateDisplay() {
  [ -n "$privateXvfbPid" ] && kill "$privateXvfbPid" 2>/dev/null && wait "$privateXvfbPid" 2>/dev/null
  privateXvfbPid=""
}
