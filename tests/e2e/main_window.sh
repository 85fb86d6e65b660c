# The main window as a new user meets it: load a script through the Load
# dialog with "Number of times" 2 and a parameter, play it with Alt+F1,
# pause and resume, stop with Alt+F2 twice,
# close into the tray, come back with Ctrl+Alt+W, and change the play hot
# key in Options and use it. Each step is checked in the run's log, the
# captions and buttons, and VORN.INI.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/main-window-lib.sh"
rect_of() { wine "$WIN/window_text.exe" "$@" --rect; }
# Xvfb gives the keyboard to the window under the pointer, when the pointer
# enters it: it leaves first, as the window may have been shrunk under it.
point_at() {  # point_at LEFT TOP RIGHT BOTTOM
  [ -n "${4:-}" ] || fail "no rectangle to point at (line ${BASH_LINENO[0]})"
  xdotool mousemove 1279 1023
  sleep 0.1
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.2
}
control_rect() {  # control_rect WINDOW_CLASS 'PATTERN' -> left top right bottom
  probe children "$1" | grep -m1 -- "$2" | sed 's/.*rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\).*/\1 \2 \3 \4/'
}
wait_log() {  # wait_log COUNT PATTERN: the run log has COUNT lines matching
  for _ in $(seq 150); do
    [ "$(log_lines "$WORK/run.log" 2>/dev/null | grep -cE -- "$2")" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "run log lacks $1 x [$2]: $(log_lines "$WORK/run.log" 2>/dev/null)"
}
ini() { tr -d '\r' <"$SETTINGS_FILE"; }

rm -f "$SETTINGS_FILE"
mkdir -p "$WORK/s"
# One pass takes about 2 s; the log file is written when a run ends.
write_script "$WORK/s/count.vrn" "OPTION LOGFILE=2, LOGPATH=\"$(winpath "$WORK/run.log")\"" \
  'PRINT "run " + LENGTH(PARAM_STR) + " [" + PARAM_STR[0] + "] [" + PARAM_STR[1] + "]"' \
  'FOR i = 1 TO 20' '  SLEEP(0.1)' 'NEXT' 'PRINT "pass done"'

wine "$VORN" &
vorn=$!
trap 'wine taskkill /f /im vorn.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT
wait_state '^visible=1 caption=VORN Load=1 Save=0 Play=0 Rec=0 Tool=1 count=1$'

# Load: the file name, "Number of times" and "Parameter" typed as a user would.
probe click Load
for _ in $(seq 100); do control_rect '#32770' '^Edit id=1152' | grep -q . && break; sleep 0.1; done
read -r l t r b <<<"$(control_rect '#32770' '^Edit id=1152')" || fail "no Load dialog"
point_at "$l" "$t" "$r" "$b"; xdotool click 1
xdotool type --delay 10 "$(winpath "$WORK/s/count.vrn")"
read -r l t r b <<<"$(control_rect '#32770' '^Static .*\[Number of times(&T):\]')"
[ -n "$l" ] || fail "no Number of times field: $(probe children '#32770')"
read -r l t r b <<<"$(control_rect '#32770' '^Edit id=8193')"
point_at "$l" "$t" "$r" "$b"; xdotool click 1 key End BackSpace BackSpace type 2
read -r l t r b <<<"$(control_rect '#32770' '^Edit id=8195')"
point_at "$l" "$t" "$r" "$b"; xdotool click 1 type 'p1 "p 2"'
xdotool key Return
wait_state '^visible=1 caption=count.vrn Load=1 Save=0 Play=1 '

# Alt+F1 plays: twice, with both parameters.
read -r l t r b <<<"$(rect_of --class TUMAIN_VORN)"
point_at "$l" "$t" "$r" "$b"
xdotool key alt+F1
wait_log 2 '^run 2 \[p1\] \[p 2\]$'
wait_log 2 '^pass done$'
wait_state '^visible=1 caption=count.vrn Load=1 Save=0 Play=1 '
read -r l t r b <<<"$(rect_of --class TUMAIN_VORN)"
[ $((r - l)) -gt 100 ] || fail "main window not restored after the run: $l $t $r $b"

# Pause and resume with Alt+F1 during a run: the captions show it.
point_at "$l" "$t" "$r" "$b"
xdotool key alt+F1
read -r sl st sr sb <<<"$(rect_of --class TFTeisi --visible)" || fail "no STOP window during the run"
point_at "$sl" "$st" "$sr" "$sb"
xdotool key alt+F1
wait_state 'caption=Pause\.\.\.count\.vrn '
expect_contains "$(wine "$WIN/window_text.exe" --class TFTeisi)" "Pause..." "STOP window caption while paused"
sleep 2.5  # paused: the pass must not end
memo=$(memo_text | tr -d '\r')
expect_contains "$memo" "run 2 [p1] [p 2]" "the log window during the run"
case "$memo" in *"pass done"*) fail "the run went on while paused: $memo" ;; esac
xdotool key alt+F1
wait_state 'caption=count\.vrn '
wait_log 4 '^pass done$'   # and the second pass of the two
wait_log 4 '^run 2 '

# Stop with Alt+F2 twice: the run stops at once. (Which window is in
# front cannot be checked here: without a window manager the X focus
# follows the pointer, and Wine makes the desktop the foreground window.)
point_at "$l" "$t" "$r" "$b"
xdotool key alt+F1
read -r sl st sr sb <<<"$(rect_of --class TFTeisi --visible)" || fail "no STOP window for the third play"
point_at "$sl" "$st" "$sr" "$sb"
xdotool key alt+F2 key alt+F2
wait_state '^visible=1 caption=count.vrn .*Play=1 '
wait_log 5 '^run 2 '
sleep 2.5
[ "$(log_lines "$WORK/run.log" | grep -c 'pass done')" = 4 ] || fail "the stopped pass went on: $(log_lines "$WORK/run.log")"
[ "$(log_lines "$WORK/run.log" | grep -c '^run ')" = 5 ] || fail "the stopped run's second pass ran: $(log_lines "$WORK/run.log")"

# The close box puts the program into the tray; Ctrl+Alt+W brings it back.
read -r l t r b <<<"$(rect_of --class TUMAIN_VORN)"
xdotool mousemove $((r - 12)) $((t + 10)); sleep 0.2; xdotool click 1
wait_state '^visible=0 '
tray=$(rect_of --class __winex11_standalone_tray) || fail "no tray window"
read -r tl tt tr tb <<<"$tray"
point_at "$tl" "$tt" "$tr" "$tb"
xdotool key ctrl+alt+w
wait_state '^visible=1 '

# Options: the play hot key becomes Ctrl+P.
read -r l t r b <<<"$(rect_of --class TUMAIN_VORN)"
point_at "$l" "$t" "$r" "$b"
xdotool key o   # the tool menu
sleep 0.5
xdotool key Down Down Down Return   # LaunchMenu, Into TaskTray, Options...
for _ in $(seq 100); do probe children TFSetset >/dev/null && break; sleep 0.1; done
probe children TFSetset | grep -q '^ComboBox id=110 ' || fail "no options dialog: $(probe children TFSetset)"
read -r cl ct cr cb <<<"$(control_rect TFSetset '^ComboBox id=111 ')"
[ -n "$cl" ] || fail "no Play key list: $(probe children TFSetset)"
# A click drops the key list down, a letter picks the next entry starting
# with it (and closes the list), Shift+Tab goes back to the modifier list,
# Home picks its first entry, Enter is OK.
xdotool mousemove $(((cl + cr) / 2)) $(((ct + cb) / 2)); sleep 0.2; xdotool click 1; sleep 0.3
xdotool key p; sleep 0.2
xdotool key shift+Tab; sleep 0.2
xdotool key Home; sleep 0.2   # CTRL
probe children TFSetset | grep -q '^ComboBox id=110 .*\[CTRL\]' || fail "modifier not chosen: $(probe children TFSetset)"
probe children TFSetset | grep -q '^ComboBox id=111 .*\[P\]' || fail "key not chosen: $(probe children TFSetset)"
xdotool key Return
for _ in $(seq 50); do ini | grep -qx 'PlayHotKey=32,0' && break; sleep 0.1; done
ini | grep -qx 'PlayHotKey=32,0' || fail "PlayHotKey not changed: $(ini)"
ini | grep -qx 'StopHotKey=2,2' || fail "StopHotKey changed: $(ini)"
read -r l t r b <<<"$(rect_of --class TUMAIN_VORN)"
point_at "$l" "$t" "$r" "$b"
xdotool key alt+F1
sleep 1
[ "$(log_lines "$WORK/run.log" | grep -c '^run ')" = 5 ] || fail "the old play hot key still plays"
xdotool key ctrl+p
wait_log 6 '^pass done$'

# Exit through the tool menu; position and tray flag are saved.
wait_state '^visible=1 caption=count.vrn .*Play=1 '
point_at "$l" "$t" "$r" "$b"
xdotool key o; sleep 0.5; xdotool key Up Return   # Exit, the last entry
for _ in $(seq 100); do kill -0 "$vorn" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vorn" 2>/dev/null && fail "Exit did not end the program"
ini | grep -qx "Position=$l,$t" || fail "position not saved as $l,$t: $(ini)"
ini | grep -qx 'TaskTrayStart=0' || fail "tray flag not saved: $(ini)"
