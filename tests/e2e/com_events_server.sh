# The COM test server through the call side: GETACTIVEOLEOBJ finds the
# object the server registered as running and, once it is revoked, gives
# -999999 and the COM error; the server's failures (with and without a
# description), its 10^6-element array and a method that faults give a
# result or a clear COM error, and the run goes on.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
register_com_probe

write_script active.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath active.log)\"" \
  'O = CREATEOLEOBJ("Vorn.Probe")' \
  'O.Name = "first"' \
  'PRINT "registered " + O.Register()' \
  'P = GETACTIVEOLEOBJ("Vorn.Probe")' \
  'PRINT "found " + P.Name' \
  'P.Name = "through the running object"' \
  'PRINT "same " + O.Name' \
  'O.Revoke()' \
  'COM_ERR_IGN' \
  'R = GETACTIVEOLEOBJ("Vorn.Probe")' \
  'PRINT "gone " + R + " " + COM_ERR_FLG' \
  'COM_ERR_RET' \
  'TRY' \
  '  R = GETACTIVEOLEOBJ("Vorn.Probe")' \
  'EXCEPT' \
  '  PRINT "caught " + COPY(TRY_ERRMSG, 1, 10)' \
  'ENDTRY'
wine "$VORN" active.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the running-object script"
expected="registered 1
found first
same through the running object
gone -999999 True
caught COM_Error:"
expect_eq "$(log_lines active.log)" "$expected" "log of the running-object script"

write_script bad.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath bad.log)\"" \
  'O = CREATEOLEOBJ("Vorn.Probe")' \
  'A = O.BigArray(1000000)' \
  'PRINT "array " + LENGTH(A) + " " + A[0] + " " + A[999999]' \
  'TRY' \
  '  O.Fail("it broke")' \
  'EXCEPT' \
  '  PRINT "fail " + TRY_ERRMSG' \
  'ENDTRY' \
  'TRY' \
  '  O.FailQuiet()' \
  'EXCEPT' \
  '  PRINT "quiet " + TRY_ERRMSG' \
  'ENDTRY' \
  'TRY' \
  '  O.Crash()' \
  'EXCEPT' \
  '  PRINT "crash " + COPY(TRY_ERRMSG, 1, 10)' \
  'ENDTRY' \
  'PRINT "still " + O.Name'
wine "$VORN" bad.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the bad-input script"
log=$(log_lines bad.log)
expect_eq "$(echo "$log" | sed -n 1p)" "array 1000000 0 999999" "the 10^6-element array"
expect_contains "$(echo "$log" | sed -n 2p)" "fail COM_Error:" "a failure with a description"
expect_contains "$(echo "$log" | sed -n 2p)" "it broke" "the server's description"
expect_contains "$(echo "$log" | sed -n 3p)" "quiet COM_Error:" "a failure without a description"
expect_contains "$(echo "$log" | sed -n 3p | tr a-f A-F)" "8004F001" "the code of a failure without text"
expect_eq "$(echo "$log" | sed -n 4p)" "crash COM_Error:" "a fault inside the server"
expect_eq "$(echo "$log" | sed -n 5p)" "still probe" "the object after the fault"
