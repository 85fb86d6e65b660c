# Scripts place and hide the run's windows: LOGPRINT, STOPFORM, OPTION
# POSITION; OPTION NOSTOPHOTKEY leaves the stop hot key to others.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
text() { wine "$WIN/window_text.exe" "$@"; }
corner() { text --class "$1" --rect --visible | awk '{print $1, $2}'; }

# LOGPRINT and STOPFORM with coordinates.
write_script placed.vrn 'OPTION LOGFILE=1' 'LOGPRINT(TRUE, 100, 120)' 'STOPFORM(TRUE, 300, 350)' 'PRINT "placed"' 'WHILE TRUE' 'WEND'
wine "$VORN" placed.vrn & run=$!
memo_text --contains placed >/dev/null || fail "nothing printed"
expect_eq "$(corner TUScript)" "100 120" "log window after LOGPRINT"
expect_eq "$(corner TFTeisi)" "300 350" "STOP window after STOPFORM"
press_stop_button || fail "no STOP button"
wait "$run"; expect_eq "$?" 0 "exit code"

# LOGPRINT(FALSE): lines still reach the memo and the file, the window stays hidden.
write_script hidden.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath hidden.log)\"" 'LOGPRINT(FALSE)' 'PRINT "hidden"' 'WHILE TRUE' 'WEND'
wine "$VORN" hidden.vrn & run=$!
memo_text --contains hidden >/dev/null || fail "memo lacks the line"
sleep 0.3
if text --class TUScript --visible --timeout 300 >/dev/null 2>&1; then fail "log window shown after LOGPRINT(FALSE)"; fi
press_stop_button || fail "no STOP button"
wait "$run"
expect_eq "$(log_lines hidden.log)" "hidden" "log file of a hidden window"

# OPTION POSITION: STOP window at x,y, the log window above it.
write_script position.vrn 'OPTION LOGFILE=1, POSITION=300,400' 'PRINT "p"' 'WHILE TRUE' 'WEND'
wine "$VORN" position.vrn & run=$!
memo_text --contains p >/dev/null || fail "nothing printed"
expect_eq "$(corner TFTeisi)" "300 400" "STOP window after OPTION POSITION"
read -r ll lt lr lb <<<"$(text --class TUScript --rect --visible)"
expect_eq "$ll $lb" "300 400" "log window left and bottom"
press_stop_button || fail "no STOP button"
wait "$run"

# OPTION NOSTOPHOTKEY: Alt+F2 does not stop the run.
# One line only: a printing loop scrolls any given line out of the memo within
# milliseconds on a fast machine.
write_script nokey.vrn 'OPTION LOGFILE=1, NOSTOPHOTKEY' 'PRINT "looping"' 'WHILE TRUE' 'WEND'
wine "$VORN" nokey.vrn & run=$!
memo_text --contains looping >/dev/null || fail "the script printed nothing"
read -r sl st sr sb <<<"$(text --class TFTeisi --rect --visible)"
xdotool mousemove $(((sl + sr) / 2)) $(((st + sb) / 2))
sleep 0.2
xdotool key alt+F2
sleep 0.5
kill -0 "$run" 2>/dev/null || fail "the stop hot key stopped a NOSTOPHOTKEY run"
press_stop_button || fail "no STOP button"
wait "$run"
