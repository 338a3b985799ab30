#!/bin/bash
# The built viewer, run from a scratch folder holding models/ and shaders/,
# on a private Xvfb.
# Usage: viewer-e2e.sh startup|missing_shader|fifo_shader|broken_shader|missing_model|fifo_model|close|huge_window
#          QUILLMARK MAKE_TEST_SHAPE ROOT DATA CLOSE_WINDOW
#        viewer-e2e.sh out_of_memory ... CLOSE_WINDOW FAILING_NEW_LIBRARY
set -euo pipefail
scenario=$1 viewer=$2 makeShape=$3 root=$4 data=$5 closeWindow=$6 failingNew=${7:-}
work=$(mktemp -d -t quillmark-e2e.XXXXXX)
pid=""
source "$root/scripts/xvfb.sh"

cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($scenario): $*"
  echo "--- standard output"; cat "$work/out.txt" 2>/dev/null || true
  echo "--- standard error"; cat "$work/err.txt" 2>/dev/null || true
  echo "--- Xvfb ${DISPLAY:-}"; cat "$work/xvfb.log" 2>/dev/null || true
  exit 1
}

mkdir -p "$work/models" "$work/shaders"
cp "$root"/shaders/*.vert "$root"/shaders/*.frag "$work/shaders/"
"$makeShape" "$work/models/Gong12_decim0.10.off" sphere 2 || fail "cannot write the model"
printf 'n y\n' > "$work/answers"
cd "$work"
start_private_xvfb "$work" || fail "Xvfb did not start"

startViewer() {
  "$viewer" < answers > out.txt 2> err.txt &
  pid=$!
}

# The viewer's window id, waiting up to 30 s.
waitForWindow() {
  local wid=""
  for _ in $(seq 300); do
    # xdotool exits with 1 while no window matches.
    wid=$(xdotool search --pid "$pid" --name '^Quillmark$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Screenshot of the window once its first frame shows the background.
screenshot() {
  local wid=$1
  for _ in $(seq 100); do
    import -window "$wid" shot.png 2>/dev/null &&
      [ "$(convert shot.png -format '%[fx:int(255*p{2,2}.r+0.5)]' info:)" = 102 ] && return 0
    sleep 0.2
  done
  return 1
}

# Red of pixel (x, y) of a screenshot of a window (or of the screen, "root").
redAt() {
  import -window "$1" shot.png 2>/dev/null && convert shot.png -format "%[fx:int(255*p{$2,$3}.r+0.5)]" info:
}

# Waits up to 30 s until pixel (x, y) of a window (or "root") has the red value.
waitForRed() {
  local wid=$1 x=$2 y=$3 red=$4
  for _ in $(seq 150); do
    [ "$(redAt "$wid" "$x" "$y")" = "$red" ] && return 0
    sleep 0.2
  done
  return 1
}

# "width height" of the window.
windowSize() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}

# Closes the window with the window manager's delete message and waits up
# to 60 s for the viewer to end; its exit status.
closeAndWait() {
  "$closeWindow" "$1" || fail "the delete message was not sent"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 60 s after the close"
  local status=0
  wait "$pid" || status=$?
  pid=""
  return $status
}

# "width height nonGrey notBackground brightest" of shot.png.
pixelSummary() {
  convert shot.png -depth 8 -compress none ppm:- | awk '
    { for (i = 1; i <= NF; ++i) token[n++] = $i }
    END {
      width = token[1]; height = token[2]
      for (p = 4; p + 2 < n; p += 3) {
        r = token[p]; g = token[p + 1]; b = token[p + 2]
        if (r != g || g != b) ++nonGrey
        if (r != 102) ++notBackground
        if (r > brightest) brightest = r
      }
      print width, height, nonGrey + 0, notBackground + 0, brightest + 0
    }'
}

# True when shot.png shows the background grey only.
plainBackground() {
  local width height nonGrey notBackground brightest
  read -r width height nonGrey notBackground brightest <<< "$(pixelSummary)"
  [ "$nonGrey" -eq 0 ] && [ "$notBackground" -eq 0 ]
}

# Standard output against the expected lines; "regex:" lines match a pattern.
compareTranscript() {
  local expected=$1 line=0 want got
  local -a actual
  mapfile -t actual < out.txt
  while IFS= read -r want || [ -n "$want" ]; do
    got=${actual[$line]-"<missing>"}
    line=$((line + 1))
    if [[ $want == regex:* ]]; then
      [[ $got =~ ^${want#regex:}$ ]] || fail "line $line: '$got' does not match '${want#regex:}'"
    else
      [ "$got" = "$want" ] || fail "line $line: '$got', expected '$want'"
    fi
  done < "$expected"
  [ "${#actual[@]}" -eq "$line" ] || fail "${#actual[@]} lines, expected $line"
}

case $scenario in
  startup)
    startViewer
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    compareTranscript "$data/startup.expected"
    read -r width height nonGrey notBackground brightest <<< "$(pixelSummary)"
    [ "$width x $height" = "1021 x 681" ] || fail "window $width x $height"
    [ "$nonGrey" -eq 0 ] || fail "$nonGrey pixels not grey"
    [ "$notBackground" -gt 50000 ] || fail "mesh covers only $notBackground pixels"
    [ "$brightest" -gt 150 ] || fail "brightest mesh pixel $brightest"
    ! grep -q "Error" err.txt || fail "errors reported"
    ;;
  missing_shader|fifo_shader)
    rm shaders/QuillmarkTextureShader.frag
    # A FIFO is refused at once, without waiting for a writer.
    if [ "$scenario" = fifo_shader ]; then mkfifo shaders/QuillmarkTextureShader.frag; fi
    status=0
    timeout 60 "$viewer" < answers > out.txt 2> err.txt || status=$?
    [ "$status" -ne 0 ] || fail "exit status 0"
    [ "$status" -ne 124 ] || fail "still running after 60 s"
    grep -qxF "Error: cannot build the program from shaders/QuillmarkTextureShader.vert and shaders/QuillmarkTextureShader.frag (a source file is missing or empty); the viewer stops." err.txt ||
      fail "no clear message"
    grep -qF "Unable to read shader source fileshaders/QuillmarkTextureShader.frag" err.txt ||
      fail "the missing file is not named"
    ! grep -q "to VBOObject" out.txt || fail "the scene was set up"
    if [ "$scenario" = fifo_shader ]; then
      grep -qxF "Error: the shader source shaders/QuillmarkTextureShader.frag is not a regular file." err.txt ||
        fail "no reason given"
    fi
    ;;
  broken_shader)
    # The program is still used; its drawing errors go to the display's check.
    echo "this is not glsl" > shaders/PhongShader.frag
    startViewer
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    grep -q "^Unable to compile shaders/PhongShader.frag : " err.txt || fail "no compile log"
    ! grep -q "render target" err.txt || fail "the render target was blamed"
    grep -qxF "OpenGL Error  : Error during drawing : invalid operation" err.txt || fail "no drawing error"
    read -r width height nonGrey notBackground brightest <<< "$(pixelSummary)"
    [ "$width x $height" = "1021 x 681" ] || fail "window $width x $height"
    [ "$nonGrey" -eq 0 ] && [ "$notBackground" -eq 0 ] || fail "the frame is not plain background"
    status=0
    closeAndWait "$wid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the close"
    ;;
  missing_model|fifo_model)
    rm models/Gong12_decim0.10.off
    # A FIFO is refused at once, without waiting for a writer.
    if [ "$scenario" = fifo_model ]; then mkfifo models/Gong12_decim0.10.off; fi
    startViewer
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    grep -qxF "Error: cannot open the OFF file :models/Gong12_decim0.10.off' for reading." err.txt ||
      fail "no loader error"
    grep -qxF "Number of triangular faces: 0" out.txt || fail "no empty model object"
    grep -qxF "scalingFactor=1" out.txt || fail "no fallback scale"
    plainBackground || fail "the empty scene is not plain background"
    ;;
  out_of_memory)
    # 160,000 vertices need far more than the 64 MiB that operator new may
    # hold: the read fails, the window opens on an empty scene.
    "$makeShape" models/Gong12_decim0.10.off sphere 7 || fail "cannot write the model"
    LD_PRELOAD=$failingNew QUILLMARK_NEW_LIMIT=$((64 << 20)) "$viewer" < answers > out.txt 2> err.txt &
    pid=$!
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    [ "$(cat err.txt)" = "Error: not enough memory to read 'models/Gong12_decim0.10.off'; the model is not drawn." ] ||
      fail "no single out-of-memory line"
    ! grep -q ">> Subdivide" out.txt || fail "questions asked after the failed read"
    grep -qxF "Number of triangular faces: 0" out.txt || fail "no empty model object"
    plainBackground || fail "the empty scene is not plain background"
    status=0
    closeAndWait "$wid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the close"
    ;;
  close)
    startViewer
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    status=0
    closeAndWait "$wid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the close"
    ;;
  huge_window)
    startViewer
    wid=$(waitForWindow) || fail "no window"
    screenshot "$wid" || fail "no frame"
    xdotool windowsize "$wid" 32767 32767
    limitLine=""
    for _ in $(seq 300); do
      limitLine=$(grep -m 1 '^The window of (32767,32767) exceeds the OpenGL limits: resized to (' out.txt) || true
      [ -n "$limitLine" ] && break
      kill -0 "$pid" 2>/dev/null || fail "the viewer ended after the resize"
      sleep 0.1
    done
    [[ $limitLine =~ resized\ to\ \(([0-9]+),([0-9]+)\)$ ]] || fail "no limit line after the resize"
    limitWidth=${BASH_REMATCH[1]} limitHeight=${BASH_REMATCH[2]}
    [ "$limitWidth" -lt 32767 ] && [ "$limitHeight" -lt 32767 ] || fail "limit $limitWidth x $limitHeight"
    for _ in $(seq 300); do
      [ "$(windowSize "$wid")" = "$limitWidth $limitHeight" ] && break
      sleep 0.1
    done
    [ "$(windowSize "$wid")" = "$limitWidth $limitHeight" ] || fail "window $(windowSize "$wid")"
    # The window is larger than the screen, whose corner shows the window's.
    waitForRed root 2 2 102 || fail "no frame at the limit size"
    kill -0 "$pid" 2>/dev/null || fail "the viewer ended at the limit size"
    xdotool windowsize "$wid" 1021 681
    for _ in $(seq 150); do
      [ "$(windowSize "$wid")" = "1021 681" ] && [ "$(redAt "$wid" 510 340)" != 102 ] && break
      sleep 0.2
    done
    [ "$(windowSize "$wid")" = "1021 681" ] || fail "window $(windowSize "$wid") after the resize back"
    [ "$(redAt "$wid" 510 340)" != 102 ] || fail "the mesh is not drawn after the resize back"
    ! grep -q "Error" err.txt || fail "errors reported"
    status=0
    closeAndWait "$wid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after the close"
    ;;
  *)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
