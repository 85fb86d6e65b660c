# One interactive instance: a second plain start brings the first one out
# of the tray and ends within 5 s (during a run a notice names the script); "/k x.vrn p1 "p 2"" runs x.vrn there
# with both parameters, "/l" only loads; starters never overwrite a SetFile
# the running instance has not read yet, and none of their requests is lost.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/main-window-lib.sh"
log_count() { log_lines "$WORK/run.log" 2>/dev/null | grep -cE -- "$1"; }
wait_log() {  # wait_log COUNT PATTERN
  for _ in $(seq 150); do
    [ "$(log_count "$2")" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "run log lacks $1 x [$2]: $(log_lines "$WORK/run.log" 2>/dev/null)"
}
# Ends within SECONDS; its exit code is returned.
ends_within() {  # ends_within SECONDS PID
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$2" 2>/dev/null || { wait "$2"; return $?; }
    sleep 0.1
  done
  fail "a starter was still running after $1 s"
}

rm -f "$SETTINGS_FILE"
log=$(winpath "$WORK/run.log")
for name in x y a b; do
  write_script "$WORK/$name.vrn" "OPTION LOGFILE=2, LOGPATH=\"$log\"" \
    "PRINT \"$name \" + LENGTH(PARAM_STR) + \" [\" + PARAM_STR[0] + \"] [\" + PARAM_STR[1] + \"]\""
done
cd "$WORK"

wine "$VORN" &
first=$!
trap 'wine taskkill /f /im vorn.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT
wait_state '^visible=1 caption=VORN .* count=1$'

# A second plain start: the first leaves the tray, the second ends.
probe post 0x8008
wait_state '^visible=0 '
wine "$VORN" &
ends_within 5 $! || fail "second start exit code $?"
wait_state '^visible=1 caption=VORN .* count=1$'

# A second start during a run: a balloon names the running script.
write_script "$WORK/long.vrn" 'FOR i = 1 TO 40' '  SLEEP(0.1)' 'NEXT'
wine "$VORN" /k long.vrn &
ends_within 5 $! || fail "/k long starter exit code $?"
wine "$WIN/window_text.exe" --class TFTeisi --visible >/dev/null || fail "the long run did not start"
wine "$VORN" &
ends_within 5 $! || fail "second start during a run, exit code $?"
notice=""
for _ in $(seq 30); do
  notice=$(probe children TFfukidsi 2>/dev/null) && grep -q 'VORN running: long.vrn' <<<"$notice" && break
  sleep 0.1
done
grep -q 'VORN running: long.vrn' <<<"$notice" || fail "no notice of the run: [$notice]"
wine "$WIN/window_text.exe" --class TFTeisi --visible --gone --timeout 20000 >/dev/null || fail "the long run did not end"

# /k runs the script in the first instance, with both parameters.
wine "$VORN" /k x.vrn p1 "p 2" &
ends_within 5 $! || fail "/k starter exit code $?"
wait_log 1 '^x 2 \[p1\] \[p 2\]$'
wait_state '^visible=1 caption=x.vrn .*Play=1 .* count=1$'
tr -d '\r' <"$SETTINGS_FILE" | grep -q '^SetFile=' && fail "SetFile left behind: $(cat "$SETTINGS_FILE")"

# /l only loads.
wine "$VORN" /l y.vrn q &
ends_within 5 $! || fail "/l starter exit code $?"
wait_state '^visible=1 caption=y.vrn .*Play=1 '
sleep 1.5
[ "$(log_count '^y ')" = 0 ] || fail "/l ran the script: $(log_lines "$WORK/run.log")"
# ... and Play runs what was loaded, with its parameter.
probe click Play
wait_log 1 '^y 1 \[q\] \[\]$'

# Two starters at once: both scripts run, each once.
wine "$VORN" /k a.vrn one &
sa=$!
wine "$VORN" /k b.vrn two &
sb=$!
ends_within 10 $sa || fail "starter a exit code $?"
ends_within 10 $sb || fail "starter b exit code $?"
wait_log 1 '^a 1 \[one\] \[\]$'
wait_log 1 '^b 1 \[two\] \[\]$'
sleep 1.5
[ "$(log_count '^[ab] ')" = 2 ] || fail "a request ran twice: $(log_lines "$WORK/run.log")"
wait_state 'count=1$'

# A SetFile nobody has read yet (its starter's message got lost): a new
# starter leaves it alone and runs its script itself instead of losing it.
sed -i "s|^\[SET\]\r\$|[SET]\r\nSetFile=\"$(winpath "$WORK/a.vrn" | sed 's/\\/\\\\/g')\"\r|" "$SETTINGS_FILE"
grep -q '^SetFile=' "$SETTINGS_FILE" || fail "could not plant a SetFile"
wine "$VORN" /k b.vrn late &
late=$!
wait_log 1 '^b 1 \[late\] \[\]$'
wait_state 'count=2$'
tr -d '\r' <"$SETTINGS_FILE" | grep -qF "SetFile=\"$(winpath "$WORK/a.vrn")\"" || \
  fail "the unread SetFile was overwritten: $(tr -d '\r' <"$SETTINGS_FILE")"
