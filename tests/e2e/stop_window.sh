# The STOP window during a run: OPTION POSITION places it and the log window
# beside it; the stop hot key (Alt+F2 by default) adds 10 to the stop request
# level; the memo answers readers while the run keeps printing.
source "$(dirname "$0")/../harness/e2e-lib.sh"
DRIVER="$WIN/log_window_driver.exe"
text() { wine "$WIN/window_text.exe" "$@"; }

wine "$DRIVER" --lines 1 --logfile 1 --position 300 400 --busy >"$WORK/out.txt" &
driver=$!
text --class TUScript --child Edit --contains "busy " >/dev/null || fail "no busy lines in the memo"
stop_rect=$(text --class TFTeisi --rect) || fail "no STOP window"
log_rect=$(text --class TUScript --rect) || fail "no log window"
read -r sl st sr sb <<<"$stop_rect"
read -r ll lt lr lb <<<"$log_rect"
expect_eq "$sl $st" "300 400" "STOP window position"
# 400 is more than the log window's height: the log window goes above.
expect_eq "$ll $lb" "300 400" "log window left and bottom"

# Still printing: the memo keeps answering and keeps growing.
first=$(text --class TUScript --child Edit | tr -d '\r' | tail -1)
sleep 0.5
second=$(text --class TUScript --child Edit | tr -d '\r' | tail -1) || fail "memo did not answer"
[ "${second#busy }" -gt "${first#busy }" ] || fail "memo stopped growing: [$first] then [$second]"

# Xvfb gives the keyboard to the window under the pointer.
xdotool mousemove $(((sl + sr) / 2)) $(((st + sb) / 2))
sleep 0.2
xdotool key alt+F2
wait "$driver" || fail "driver exit code $?"
expect_eq "$(tr -d '\r' <"$WORK/out.txt" | grep '^stop level')" "stop level 10" "level after the hot key"

# A real click on the button stops the next run with level 1.
wine "$DRIVER" --lines 1 --logfile 1 --position 500 500 >"$WORK/out2.txt" &
driver=$!
text --class TUScript --child Edit --contains "line 1" >/dev/null || fail "second run printed nothing"
read -r sl st sr sb <<<"$(text --class TFTeisi --rect)"
xdotool mousemove $(((sl + sr) / 2)) $((sb - 8))
sleep 0.2
xdotool click 1
wait "$driver" || fail "driver exit code $?"
expect_eq "$(tr -d '\r' <"$WORK/out2.txt" | grep '^stop level')" "stop level 1" "level after a click"
