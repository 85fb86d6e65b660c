# vorn.exe runs a script from its command line: PRINT lines reach the log
# window and the log file (with and without time stamps), EXITEXIT gives the
# exit code, -r3 runs the main body three times with the globals put back,
# and an unhandled error shows the script message box, is logged and ends
# the process with code 9; a compile or check error is logged the same way.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
STAMP='[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}  '
LOG="$SETTINGS_DIR/VORN.LOG"

# The memo while the run goes on; the file once it ended (STOP button).
write_script memo.vrn 'PRINT "first"' 'PRINT "second " + PARAM_STR[0]' 'WHILE TRUE' 'WEND'
rm -f "$LOG"
wine "$VORN" memo.vrn "x y" &
run=$!
memo_text --lines 2 >"$WORK/memo.txt" || fail "memo never held 2 lines: $(cat "$WORK/memo.txt")"
expect_eq "$(tr -d '\r' <"$WORK/memo.txt")" "$(printf 'first\nsecond x y')" "memo text"
press_stop_button || fail "no STOP window"
wait "$run"; expect_eq "$?" 0 "exit code after STOP"
log_lines "$LOG" | grep -Eq "^${STAMP}first\$" || fail "stamped first line: $(log_lines "$LOG")"
log_lines "$LOG" | grep -Eq "^${STAMP}second x y\$" || fail "stamped second line: $(log_lines "$LOG")"

# Exact log: no stamps, from an empty file, in a path of the script's own.
printf 'old\r\n' >exact.log
write_script exact.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath exact.log)\"" 'PRINT 1' 'PRINT "two"'
wine "$VORN" exact.vrn; expect_eq "$?" 0 "exit code of a plain run"
expect_eq "$(log_lines exact.log)" "$(printf '1\ntwo')" "exact log"

# Seconds in the stamp; old lines kept (mode 3 loads the file first).
write_script seconds.vrn "OPTION LOGFILE=3, LOGPATH=\"$(winpath exact.log)\"" 'PRINT "three"'
wine "$VORN" seconds.vrn
log_lines exact.log | head -2 | tr '\n' ' ' | grep -q '^1 two $' || fail "old lines lost: $(log_lines exact.log)"
log_lines exact.log | tail -1 | grep -Eq '^[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  three$' ||
  fail "seconds stamp: $(log_lines exact.log)"

# Exit codes and passes: NAME "ARGS" CODE "LOG LINES" SCRIPT LINES...
run_case() {
  local name=$1 args=$2 want_code=$3 want_log=$4; shift 4
  write_script "$name.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "$name.log")\"" "$@"
  wine "$VORN" "$name.vrn" $args; local rc=$?
  expect_eq "$rc" "$want_code" "$name: exit code"
  expect_eq "$(log_lines "$name.log" 2>/dev/null | tr '\n' ' ')" "$want_log" "$name: log"
}
run_case exitexit "" 7 "1 " 'PRINT 1' 'EXITEXIT 7' 'PRINT 2'
run_case exitexit_true "" 1 "" 'EXITEXIT "True"'
run_case three_passes "-r3" 0 "2 2 2 " 'PUBLIC N = 1' 'N = N + 1' 'PRINT N'
run_case exitexit_each_pass "-r3" 4 "p p p " 'PRINT "p"' 'EXITEXIT 4'
run_case parameters "a -r2" 0 "a a " 'PRINT PARAM_STR[0]'

# An unhandled error: the box shows message and location, the log keeps the
# line, the passes end, the exit code is 9.
for lang in en ja; do
  write_script "error_$lang.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "error_$lang.log")\"" \
    'PRINT "before"' 'DIM A[2]' 'A[5] = 1' 'PRINT "after"'
  close_dialog_later "$WORK/box_$lang.txt" --class TUmsgDlg_vorn
  if [ $lang = ja ]; then
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$VORN" "error_$lang.vrn" -r3; rc=$?
    where="4行目: A[5] = 1"
  else
    wine "$VORN" "error_$lang.vrn" -r3; rc=$?
    where="at line 4: A[5] = 1"
  fi
  wait_closer || fail "no script message box ($lang)"
  expect_eq "$rc" 9 "exit code after an error ($lang)"
  box=$(tr -d '\r' <"$WORK/box_$lang.txt")
  expect_contains "$box" "$where" "location in the box ($lang)"
  expect_contains "$box" "button: OK" "OK button ($lang)"
  log=$(log_lines "error_$lang.log")
  expect_eq "$(echo "$log" | head -1)" "before" "line before the error ($lang)"
  expect_eq "$(echo "$log" | wc -l)" 2 "one pass, then the error line ($lang)"
  expect_contains "$(echo "$log" | tail -1)" "  $where" "error line in the log ($lang)"
done

# Reports made before the run (a compile error, the static check) follow the
# script's OPTION LOGFILE and LOGPATH as a run-time error does: mode 6 writes
# them without a time stamp to the script's log.
for kind in compile check; do
  if [ $kind = compile ]; then body='IFB 1 THEN'; else body='X ='; fi
  write_script "prerun_$kind.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "prerun_$kind.log")\"" 'PRINT "ran"' "$body"
  close_dialog_later "$WORK/prerun_$kind.txt" --class TUmsgDlg_vorn
  wine "$VORN" "prerun_$kind.vrn"; rc=$?
  wait_closer || fail "no script message box ($kind)"
  expect_eq "$rc" 9 "exit code after a $kind error"
  log=$(log_lines "prerun_$kind.log" 2>/dev/null)
  expect_eq "$(echo "$log" | wc -l)" 1 "one report line ($kind)"
  echo "$log" | grep -Eq "^$STAMP" && fail "stamped $kind report: $log"
  expect_contains "$log" "at line 3: $body" "$kind report in the script's log"
done
