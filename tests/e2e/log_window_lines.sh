# PRINT lines land in the memo and in the log file, with and without time
# stamps; the memo holds far more than an edit control's default 30,000
# characters; the STOP button ends the run with stop request level 1.
source "$(dirname "$0")/../harness/e2e-lib.sh"
DRIVER="$WIN/log_window_driver.exe"
memo() { wine "$WIN/window_text.exe" --class TUScript --child Edit "$@"; }
press_stop() { wine "$WIN/dialog_closer.exe" --class TFTeisi --button STOP >/dev/null; }

expected_lines() {  # expected_lines N: "line 1" .. "line N", CR LF each
  for i in $(seq 1 "$1"); do printf 'line %d\r\n' "$i"; done
}

# Without time stamps, from an empty log.
printf 'old\r\n' >"$WORK/plain.log"
wine "$DRIVER" --lines 5 --logfile 6 --logpath "$(winpath "$WORK/plain.log")" >"$WORK/out1.txt" &
driver=$!
memo --lines 5 >"$WORK/memo1.txt" || fail "memo never held 5 lines"
cmp -s "$WORK/memo1.txt" <(expected_lines 5) || fail "memo text: $(od -c "$WORK/memo1.txt" | head)"
press_stop || fail "no STOP window"
wait "$driver" || fail "driver exit code $?"
expect_eq "$(tr -d '\r' <"$WORK/out1.txt" | grep '^stop level')" "stop level 1" "level after STOP"
cmp -s "$WORK/plain.log" <(expected_lines 5) || fail "log file: $(cat "$WORK/plain.log")"

# Time stamps of mode 0, appended to the old lines; a folder as the log path.
mkdir -p "$WORK/logs"
printf 'old\r\n' >"$WORK/logs/LOG_WINDOW_DRIVER.LOG"
wine "$DRIVER" --lines 3 --logpath "$(winpath "$WORK/logs")" >"$WORK/out2.txt" &
driver=$!
memo --lines 3 >/dev/null || fail "memo never held 3 lines"
press_stop || fail "no STOP window"
wait "$driver" || fail "driver exit code $?"
log=$(tr -d '\r' <"$WORK/logs/LOG_WINDOW_DRIVER.LOG")
expect_eq "$(echo "$log" | head -1)" "old" "old line kept"
expect_eq "$(echo "$log" | wc -l)" 4 "line count"
echo "$log" | tail -3 | grep -Eq '^[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}  line [123]$' ||
  fail "stamped lines: $log"
[ "$(echo "$log" | tail -3 | grep -Ec '^[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}  line [123]$')" = 3 ] ||
  fail "stamped lines: $log"

# 3,000 lines are about 33,000 characters: all of them stay in the memo.
wine "$DRIVER" --lines 3000 --loglines 5000 --logfile 1 >"$WORK/out3.txt" &
driver=$!
memo --lines 3000 >"$WORK/memo3.txt" || fail "memo lost lines: $(tr -d '\r' <"$WORK/memo3.txt" | tail -1)"
cmp -s "$WORK/memo3.txt" <(expected_lines 3000) || fail "memo text of 3000 lines differs"
press_stop || fail "no STOP window"
wait "$driver" || fail "driver exit code $?"
