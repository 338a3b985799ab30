#!/bin/bash
# The built viewer on a private Xvfb, driven with xdotool: keys, a drag, a
# wheel step and the right-button menu, each checked on screenshots.
# Usage: e2e_interaction.sh QUILLMARK MAKE_TEST_SHAPE ROOT
set -euo pipefail
viewer=$(realpath "$1") makeShape=$(realpath "$2") root=$(realpath "$3")
work=$(mktemp -d -t quillmark-interaction.XXXXXX)
viewerPid=""
source "$root/scripts/xvfb.sh"

cleanup() {
  if [ -n "$viewerPid" ]; then kill "$viewerPid" 2>/dev/null && wait "$viewerPid" 2>/dev/null || true; fi
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- standard output (tail)"; tail -n 20 "$work/out.txt" 2>/dev/null || true
  echo "--- standard error"; cat "$work/err.txt" 2>/dev/null || true
  echo "--- Xvfb ${DISPLAY:-}"; cat "$work/xvfb.log" 2>/dev/null || true
  exit 1
}

# A torus of 2048 vertices, its axis tilted so that the default camera sees
# its hole, and a cube.
writeModels() {
  mkdir -p models shaders
  cp "$root"/shaders/*.vert "$root"/shaders/*.frag shaders/
  "$makeShape" models/Gong12_decim0.10.off torus 2 0.75 64 32 55
  "$makeShape" models/box.off box 1
}

startDisplay() {
  start_private_xvfb "$work" || fail "Xvfb did not start"
}

# Waits up to 60 s until standard output holds count lines matching pattern.
waitForLines() {
  local pattern=$1 count=$2
  for _ in $(seq 600); do
    [ "$(grep -c -- "$pattern" out.txt)" -ge "$count" ] && return 0
    kill -0 "$viewerPid" 2>/dev/null || fail "viewer ended"
    sleep 0.1
  done
  fail "no line '$pattern' (wanted $count)"
}

# Screenshot of the screen into NAME.png once two shots half a second
# apart agree.
shot() {
  local name=$1
  sleep 0.5
  import -window root previous.png
  for _ in $(seq 50); do
    sleep 0.5
    import -window root "$name.png"
    [ "$(differentPixels previous.png "$name.png")" = 0 ] && return 0
    mv "$name.png" previous.png
  done
  fail "the picture $name does not settle"
}

# compare exits with 1 when the pictures differ, which is an answer here;
# 2 is an error.
differentPixels() {
  local status=0
  compare -metric AE "$1" "$2" null: 2>&1 || status=$?
  [ "$status" -le 1 ]
}

# Pixels of the window darker than 30 of 255 (the ridge-line ink is 13).
darkPixels() {
  convert "$1" -crop 1021x681+0+0 +repage -colorspace Gray -threshold 11.8% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Pixels of the window in the background grey (102, 102, 102).
backgroundPixels() {
  convert "$1" -crop 1021x681+0+0 +repage -fill white -opaque 'rgb(102,102,102)' \
    -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

redOf() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)]" info:; }

expectSame() { [ "$(differentPixels "$1" "$2")" = 0 ] || fail "$3: $1 and $2 differ"; }

expectChanged() {
  local changed
  changed=$(differentPixels "$1" "$2")
  [ "$changed" -gt "$3" ] || fail "$4: only $changed pixels changed"
}

# Geometry "x y width height" of what differs between two screenshots.
changedBox() {
  convert "$1" "$2" -compose difference -composite -trim -format '%X %Y %w %h' info: | tr -d '+'
}

# Picks entry $2 (0-based, of $3) of the cascade under main-menu entry $1:
# button 3 opens the menu at the pointer, hovering opens the cascade,
# button 1 picks. Menu and cascade are found as the changed screen boxes.
pickMenuEntry() {
  local cascade=$1 entry=$2 entries=$3 mx my mw mh cx cy cw ch right
  shot before-menu
  xdotool mousemove 120 120 click 3
  shot menu
  read -r mx my mw mh <<< "$(changedBox before-menu.png menu.png)"
  [ "$mh" -gt 100 ] || fail "the menu did not open ($mx $my $mw $mh)"
  xdotool mousemove $((mx + mw / 2)) $((my + (2 * cascade + 1) * mh / 16))
  shot cascade
  right=$((mx + mw))
  convert menu.png -crop 2000x2000+$right+0 +repage menu-right.png
  convert cascade.png -crop 2000x2000+$right+0 +repage cascade-right.png
  read -r cx cy cw ch <<< "$(changedBox menu-right.png cascade-right.png)"
  [ "$ch" -gt 20 ] || fail "no cascade opened under entry $cascade"
  xdotool mousemove $((right + cx + cw / 2)) $((cy + (2 * entry + 1) * ch / (2 * entries)))
  sleep 0.5
  xdotool click 1
}

# Pixels of the window whose red exceeds their green by a fifth.
reddishPixels() {
  convert "$1" -crop 1021x681+0+0 +repage -fx 'r - g > 0.2 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

cd "$work"
writeModels
startDisplay
mkfifo answers
exec 4<> answers
"$viewer" < answers > out.txt 2> err.txt &
viewerPid=$!
printf 'n y\n' >&4
waitForLines '^Resize the window' 1
xdotool mousemove 510 340
for _ in $(seq 300); do
  import -window root first.png
  [ "$(redOf first.png 2 2)" = 102 ] && break
  sleep 0.2
done
shot first
[ "$(redOf first.png 2 2)" = 102 ] || fail "the first frame is not drawn"
[ "$(darkPixels first.png)" -lt 100 ] || fail "ink in the shaded picture"

xdotool key a
shot ridges
expectChanged first.png ridges.png 1000 "key a"
[ "$(darkPixels ridges.png)" -gt 2000 ] || fail "key a drew no ridge lines"
xdotool key a
shot shaded
expectSame first.png shaded.png "key a twice"

xdotool key c
shot contours
expectChanged first.png contours.png 1000 "key c"
[ "$(darkPixels contours.png)" -gt 1000 ] || fail "key c drew no contours"
xdotool key c
shot plain
expectSame first.png plain.png "key c twice"

xdotool key l
shot wireframe
expectChanged first.png wireframe.png 1000 "key l"
[ "$(backgroundPixels wireframe.png)" -gt $(($(backgroundPixels first.png) + 1000)) ] ||
  fail "key l: the background does not show through the mesh"
xdotool key l
shot filled
expectSame first.png filled.png "key l twice"

xdotool mousemove 510 340 mousedown 1
for step in 1 2 3 4 5 6 7 8; do xdotool mousemove $((510 + 8 * step)) $((340 + 3 * step)); sleep 0.05; done
xdotool mouseup 1
shot dragged
expectChanged first.png dragged.png 1000 "left-button drag"
xdotool click 4
shot wheeled
expectChanged dragged.png wheeled.png 1000 "wheel step"
xdotool key d
shot moved
expectChanged wheeled.png moved.png 1000 "key d"
xdotool key r
shot reset
expectSame first.png reset.png "key r"

# Main entry 4 "Couleur du maillage", its entry 1 "Rouge".
pickMenuEntry 3 0 5
shot red
[ "$(grep -c '^>> Select menu item$' out.txt)" = 1 ] || fail "menu: no selection line"
[ "$(reddishPixels red.png)" -gt 5000 ] || fail "menu: the mesh is not red"

# Main entry 1 "Ouvrir un modele", its entry 2 "Boite"; then the three answers.
pickMenuEntry 0 1 11
printf 'n n n\n' >&4
waitForLines '^Resize the window' 2
grep -q -- '^--- Convert -models/box.off- to VBOObject$' out.txt || fail "menu: the box was not loaded"
shot box
expectChanged red.png box.png 1000 "menu: the box replaces the torus"
[ "$(reddishPixels box.png)" -gt 5000 ] || fail "menu: the mesh colour was not kept"

# Main entry 3 "Couleur du fond", its entry 2 "Noir".
pickMenuEntry 2 1 3
shot black
[ "$(redOf black.png 2 2)" = 0 ] || fail "menu: the background is not black"
[ "$(grep -c '^>> Select menu item$' out.txt)" = 3 ] || fail "menu: not three selections"
echo "PASS"
