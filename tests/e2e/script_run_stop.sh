# A script that loops for ever: its windows keep painting, the stop hot key
# ends it and the log keeps every line printed before; the play hot key
# pauses and resumes a run of an interactive instance (/k) and does nothing
# to a command-line run; closing the main window ends an interactive run.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
text() { wine "$WIN/window_text.exe" "$@"; }
last_line() { memo_text | tr -d '\r' | tail -1; }
counter() { local line; line=$(last_line); echo "${line#n }"; }

# Xvfb gives the keyboard to the window under the pointer.
hot_key() {  # hot_key KEYS: pressed over the STOP window
  local sl st sr sb
  read -r sl st sr sb <<<"$(text --class TFTeisi --rect --visible)" || fail "no STOP window"
  xdotool mousemove $(((sl + sr) / 2)) $(((st + sb) / 2))
  sleep 0.2
  xdotool key "$1"
}

loop_script() {  # loop_script FILE LOG
  # Busy, but printing every 50th pass keeps the lines below the log's limit.
  write_script "$1" "OPTION LOGFILE=6, LOGLINES=100000, LOGPATH=\"$(winpath "$2")\"" \
    'N = 0' 'K = 0' 'WHILE TRUE' '  K = K + 1' '  IFB K MOD 50 = 0 THEN' '    N = N + 1' '    PRINT "n " + N' '  ENDIF' 'WEND'
}

# The STOP window hides once a run has ended (after its log was written).
# Not a fixed pause: the end of a run waits for the memo's last update, which
# takes long under Wine when the memo holds many lines.
run_ended() { text --class TFTeisi --visible --gone --timeout 60000 >/dev/null; }

expect_every_line() {  # expect_every_line LOG AT_LEAST
  local count
  count=$(log_lines "$1" | wc -l)
  [ "$count" -ge "$2" ] || fail "log holds $count lines, at least $2 were printed"
  cmp -s <(log_lines "$1") <(seq 1 "$count" | sed 's/^/n /') || fail "log lost lines: $(log_lines "$1" | head -5)"
}

# Stop hot key (Alt+F2 by default).
loop_script loop.vrn loop.log
wine "$VORN" loop.vrn &
run=$!
memo_text --contains "n 20" >/dev/null || fail "the loop printed nothing"
# The loop never waits, yet both windows paint and the log window repaints
# as its lines change.
read -r before colours <<<"$(wine "$WIN/screen_hash.exe" --class TUScript | tr -d '\r')" || fail "no log window on screen"
[ "$colours" -gt 1 ] || fail "log window not painted"
sleep 0.5
read -r after colours <<<"$(wine "$WIN/screen_hash.exe" --class TUScript | tr -d '\r')"
[ "$after" != "$before" ] || fail "log window did not repaint"
read -r _ colours <<<"$(wine "$WIN/screen_hash.exe" --class TFTeisi | tr -d '\r')" || fail "no STOP window on screen"
[ "$colours" -gt 1 ] || fail "STOP window not painted"
seen=$(counter)
hot_key alt+F2
wait "$run"; expect_eq "$?" 0 "exit code after the stop hot key"
expect_every_line loop.log "$seen"

# A command-line run leaves the play hot key alone: the loop goes on.
loop_script free.vrn free.log
wine "$VORN" free.vrn &
run=$!
memo_text --contains "n 20" >/dev/null || fail "the loop printed nothing"
hot_key alt+F1
sleep 0.5
first=$(counter); sleep 0.5; second=$(counter)
[ "$second" -gt "$first" ] || fail "a command-line run paused: $first then $second"
press_stop_button || fail "no STOP button"
wait "$run"

# Interactive run: pause, resume, then stop; the instance stays open.
loop_script paused.vrn paused.log
wine "$VORN" /k paused.vrn &
run=$!
memo_text --contains "n 20" >/dev/null || fail "the interactive run printed nothing"
hot_key alt+F1
text --class TUMAIN_VORN --contains "Pause..." >/dev/null || fail "main caption: $(text --class TUMAIN_VORN)"
sleep 0.3
first=$(counter); sleep 0.7; second=$(counter)
expect_eq "$second" "$first" "counter while paused"
hot_key alt+F1
sleep 0.5
third=$(counter)
[ "$third" -gt "$second" ] || fail "not resumed: $second then $third"
caption=$(text --class TUMAIN_VORN)
case "$caption" in *Pause*) fail "caption after resuming: $caption" ;; esac
press_stop_button || fail "no STOP button in the interactive run"
run_ended || fail "the interactive run went on after STOP"
kill -0 "$run" 2>/dev/null || fail "the interactive instance ended with its run"
expect_every_line paused.log "$third"
close_main_window || fail "no main window to close"
wait "$run"

# Closing the main window during an interactive run ends the run, keeps its
# log and ends the program.
loop_script closing.vrn closing.log
wine "$VORN" /k closing.vrn & run=$!
memo_text --contains "n 20" >/dev/null || fail "the run to be closed printed nothing"
close_main_window || fail "no main window to close"
wait "$run"; expect_eq "$?" 0 "exit code after closing the main window"
expect_every_line closing.log 20

# A line limit above the largest (OPTION LOGLINES gives at most 100000), a
# PRINT on every pass and STOP while the lines pour out: once the run has
# ended, the log holds exactly the last 100000 lines printed.
write_script large.vrn "OPTION LOGFILE=6, LOGLINES=1000000000, LOGPATH=\"$(winpath large.log)\"" \
  'N = 0' 'WHILE TRUE' '  N = N + 1' '  PRINT "n " + N' 'WEND'
wine "$VORN" /k large.vrn & run=$!
memo_text --contains "n 101000" --timeout 120000 >/dev/null || fail "the large run did not print its lines"
press_stop_button || fail "no STOP button in the large run"
run_ended || fail "the large run went on after STOP"
last=$(counter)
[ "$last" -ge 101000 ] || fail "last line after the large run: $last"
cmp -s <(log_lines large.log) <(seq $((last - 99999)) "$last" | sed 's/^/n /') ||
  fail "large limit: $(log_lines large.log | wc -l) lines, from $(log_lines large.log | head -1) to $(log_lines large.log | tail -1), last printed $last"
close_main_window || fail "no main window to close"
wait "$run"
