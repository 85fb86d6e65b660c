# Process functions in a real run of vorn.exe: EXEC with wait gives a test
# program's exit code, DOSCMD captures cmd's output, GETTIME sets G_TIME_*,
# EXEC of notepad gives an ID that IDTOHND and HNDTOID agree on, and a long
# SLEEP ends when the STOP button is pressed.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

write_script calls.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath calls.log)\"" \
  "PRINT EXEC(\"$(winpath "$WIN/exit_with.exe") 7\", TRUE)" \
  'PRINT TRIM(DOSCMD("echo hello & echo world"))' \
  'PRINT DOSCMD("exit 4", 0, 0, 2)' \
  'PRINT GETTIME(0, "2001/01/01 00:00:01")' \
  'PRINT G_TIME_YY4 + "-" + G_TIME_MM2' \
  'SLEEP(0.5)' \
  'ID = EXEC("notepad.exe")' \
  'PRINT ID > 0' \
  'PRINT HNDTOID(IDTOHND(ID)) = ID' \
  'PRINT EXEC("no_such_program_xyz.exe")'
wine "$VORN" calls.vrn; rc=$?
wine taskkill /f /im notepad.exe >/dev/null 2>&1
expect_eq "$rc" 0 "exit code"
expect_eq "$(log_lines calls.log | tr '\n' '|')" "7|hello |world|4|31622401|2001-01|True|True|-1|" "printed results"

# STOP during a long SLEEP: the run ends and the log keeps the line before.
write_script sleep.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath sleep.log)\"" 'PRINT "sleeping"' 'SLEEP(100000)' 'PRINT "after"'
wine "$VORN" sleep.vrn &
run=$!
memo_text --contains "sleeping" >/dev/null || fail "the script printed nothing"
start=$(date +%s%N)
press_stop_button || fail "no STOP button"
wait "$run"; rc=$?
echo "STOP to exit: $(( ($(date +%s%N) - start) / 1000000 )) ms"
expect_eq "$rc" 0 "exit code after STOP"
expect_eq "$(log_lines sleep.log | tr '\n' '|')" "sleeping|" "log of the stopped sleep"
