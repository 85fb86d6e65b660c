# The settings an interactive start applies: TaskTrayStart puts it into the
# tray (the icon in Wine's tray window: a right click gives the tool menu,
# a double click brings the window back),
# Position, MainSize (clamped) and StayOnTop place and size the window,
# CloseBtn makes the close box end the program; About shows the version.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/main-window-lib.sh"
ini() { tr -d '\r' <"$SETTINGS_FILE"; }

mkdir -p "$SETTINGS_DIR"
printf '%s\r\n' '[SET]' 'Position=100,120' 'MainSize=5000,10' 'StayOnTop=1' 'CloseBtn=1' \
  'TaskTrayStart=1' >"$SETTINGS_FILE"
wine "$VORN" &
vorn=$!
trap 'wine taskkill /f /im vorn.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT
wait_state '^visible=0 caption=VORN '
# Wine's own tray window holds the icon: a double click on it.
icon=$(probe children __winex11_standalone_tray | grep -m1 '^__winex11_tray_icon ') || fail "no tray icon"
IFS=, read -r il it ir ib <<<"$(sed 's/.*rect=\([^ ]*\).*/\1/' <<<"$icon")"
xdotool mousemove $(((il + ir) / 2)) $(((it + ib) / 2)); sleep 0.2
# A right click pops the tool menu up at the cursor; in the tray it has no
# launch menu entry, so "Out of TaskTray" comes first: a click on it leaves.
xdotool click 3
for _ in $(seq 30); do probe children '#32768' >/dev/null && break; sleep 0.1; done
menu=$(probe children '#32768') || fail "no tool menu from the tray icon"
IFS=, read -r ml mt mr mb <<<"$(sed -n '1s/.*rect=\([^ ]*\).*/\1/p' <<<"$menu")"
xdotool mousemove $((ml + 30)) $((mt + 10)); sleep 0.3; xdotool click 1
wait_state '^visible=1 caption=VORN '
probe post 0x8008   # back into the tray
wait_state '^visible=0 caption=VORN '
xdotool mousemove $(((il + ir) / 2)) $(((it + ib) / 2)); sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_state '^visible=1 caption=VORN '

# Width clamped to 600 and height to 40 (the window's outer size).
frame=$(probe frame)
read -r topmost rect _ <<<"$frame"
expect_eq "$topmost" "topmost=1" "StayOnTop"
IFS=, read -r l t r b <<<"${rect#rect=}"
expect_eq "$l,$t $((r - l))x$((b - t))" "100,120 600x40" "position and size"

# The window menu's Minimize entry (command 10) minimizes; Restore restores.
probe post 0x0112 10
for _ in $(seq 30); do probe frame | grep -q 'iconic=1' && break; sleep 0.1; done
probe frame | grep -q 'iconic=1' || fail "entry 10 did not minimize: $(probe frame)"
probe post 0x0112 0xF120
for _ in $(seq 30); do probe frame | grep -q 'iconic=0' && break; sleep 0.1; done
probe frame | grep -q 'iconic=0' || fail "Restore did not restore: $(probe frame)"

# About: the version of the program's version resource.
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)); sleep 0.2
xdotool key o; sleep 0.5; xdotool key Up Up Return   # About, above Exit
about=$(probe children TFVER) || { sleep 1; about=$(probe children TFVER); } || fail "no About window"
grep -qE '\[vorn version [0-9]+\.[0-9]+\.[0-9]+\]' <<<"$about" || fail "About shows no version: $about"
xdotool key Return
for _ in $(seq 50); do probe children TFVER >/dev/null || break; sleep 0.1; done
probe children TFVER >/dev/null && fail "About did not close"

# CloseBtn=1: the close box ends the program; it was not in the tray.
xdotool mousemove $((r - 12)) $((t + 10)); sleep 0.2; xdotool click 1
for _ in $(seq 100); do kill -0 "$vorn" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vorn" 2>/dev/null && fail "the close box did not end the program"
ini | grep -qx 'TaskTrayStart=0' || fail "tray flag: $(ini)"
ini | grep -qx 'Position=100,120' || fail "position: $(ini)"
