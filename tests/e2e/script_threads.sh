# Script threads in vorn.exe: each thread's PRINT lines reach the log in its
# order; STOP ends a run whose 64 threads are busy; an error in a thread
# shows the script message box (on the main thread, which owns the box)
# and ends the run. The scripts under tests/scripts/threads also run through
# vorn.exe (the 65th thread, CTRLTRD, globals shared by 8 threads).
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

# Four threads print 50 numbered lines each; the main body waits for them.
write_script order.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath order.log)\"" \
  'PUBLIC DONE[3]' 'FOR T = 0 TO 3' '  THREAD OUT(T)' 'NEXT' 'REPEAT' '  SLEEP(0.01)' \
  '  ALL = TRUE' '  FOR T = 0 TO 3' '    IF DONE[T] <> TRUE THEN ALL = FALSE' '  NEXT' 'UNTIL ALL' 'PRINT "end"' \
  'PROCEDURE OUT(T)' '  FOR I = 1 TO 50' '    PRINT "t" + T + " " + I' '  NEXT' '  DONE[T] = TRUE' 'FEND'
wine "$VORN" order.vrn; expect_eq "$?" 0 "exit code of the printing threads"
expect_eq "$(log_lines order.log | wc -l)" 201 "lines in the log"
expect_eq "$(log_lines order.log | tail -1)" "end" "the main body's line last"
for t in 0 1 2 3; do
  expect_eq "$(log_lines order.log | grep "^t$t " | tr '\n' ' ')" "$(seq 1 50 | sed "s/^/t$t /" | tr '\n' ' ')" \
    "lines of thread $t"
done

# STOP with 64 busy threads ends the run.
write_script busy.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath busy.log)\"" \
  'FOR I = 1 TO 64' '  THREAD SPIN()' 'NEXT' 'PRINT "ready"' 'WHILE TRUE' '  SLEEP(0.01)' 'WEND' \
  'PROCEDURE SPIN()' '  X = 0' '  WHILE TRUE' '    X = X + 1' '  WEND' 'FEND'
wine "$VORN" busy.vrn & run=$!
memo_text --contains ready >/dev/null || fail "the 64 threads did not start"
press_stop_button || fail "no STOP button"
wait "$run"; expect_eq "$?" 0 "exit code after STOP"
expect_eq "$(log_lines busy.log)" "ready" "log of the stopped run"

# An error in a thread: the script message box shows the thread's line, the
# run ends with 9 and the main body prints nothing more.
write_script thread_error.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath thread_error.log)\"" \
  'THREAD BAD()' 'WHILE TRUE' '  SLEEP(0.01)' 'WEND' 'PRINT "not reached"' \
  'PROCEDURE BAD()' '  PRINT "in thread"' '  DIM A[2]' '  A[5] = 1' 'FEND'
close_dialog_later "$WORK/box.txt" --class TUmsgDlg_vorn
wine "$VORN" thread_error.vrn; rc=$?
wait_closer || fail "no script message box from the thread"
expect_eq "$rc" 9 "exit code after an error in a thread"
box=$(tr -d '\r' <"$WORK/box.txt")
expect_contains "$box" "at line 10: A[5] = 1" "location in the box"
expect_contains "$box" "button: OK" "OK button"
expect_eq "$(log_lines thread_error.log | head -1)" "in thread" "the thread's line"
expect_contains "$(log_lines thread_error.log | tail -1)" "at line 10: A[5] = 1" "error line in the log"
