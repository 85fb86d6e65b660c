# OLEEVENT against the project's COM test server (tests/comserver): a
# handler gets Fire's arguments in declaration order and writes back the
# by-reference ones of the listed types; a second handler joins the same
# sink; FireLater's event arrives while the script sleeps; OLEEVENT(o)
# disconnects; the errors (unknown event, from a thread, missing handler).
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
register_com_probe

write_script events.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath events.log)\"" \
  'O = CREATEOLEOBJ("Vorn.Probe")' \
  'OLEEVENT(O, "ProbeEvents", "Fired", "OnFired")' \
  'O.Fire(5, "five")' \
  'PRINT "back " + O.LastCount + " " + O.LastFlag + " " + O.LastReal + " " + O.LastText' \
  'OLEEVENT(O, "PROBEEVENTS", "PING", "ONPING")' \
  'OLEEVENT(O, "ProbeEvents", "Later", "OnLater")' \
  'PRINT "sinks " + O.Sinks' \
  'O.Ping()' \
  'O.FireLater(50)' \
  'PRINT "sleeping"' \
  'SLEEP(1)' \
  'PRINT "awake"' \
  'OLEEVENT(O, "ProbeEvents", "Fired", "OnFiredAgain")' \
  'O.Fire(2, "two")' \
  'OLEEVENT(O)' \
  'PRINT "sinks " + O.Sinks' \
  'O.Fire(3, "three")' \
  'O.Ping()' \
  'TRY' \
  '  OLEEVENT(O, "ProbeEvents", "NoSuchEvent", "OnFired")' \
  'EXCEPT' \
  '  PRINT "caught " + TRY_ERRMSG' \
  'ENDTRY' \
  'TRY' \
  '  OLEEVENT(O, "NoSuchEvents", "Fired", "OnFired")' \
  'EXCEPT' \
  '  PRINT "caught " + TRY_ERRMSG' \
  'ENDTRY' \
  'PRINT "sinks " + O.Sinks' \
  'PUBLIC FROMTHREAD = ""' \
  'THREAD INTHREAD()' \
  'FOR I = 1 TO 500' \
  '  IF FROMTHREAD <> "" THEN BREAK' \
  '  SLEEP(0.01)' \
  'NEXT' \
  'PRINT "thread " + FROMTHREAD' \
  'PROCEDURE OnFired()' \
  '  PRINT "fired " + EVENT_ID + " " + LENGTH(EVENT_PRM) + ": " + EVENT_PRM[0] + "," + EVENT_PRM[1] + "," + EVENT_PRM[2] + "," + EVENT_PRM[3] + "," + EVENT_PRM[4] + "," + EVENT_PRM[5]' \
  '  EVENT_PRM[2] = EVENT_PRM[0] * 10' \
  '  EVENT_PRM[3] = TRUE' \
  '  EVENT_PRM[4] = 1.25' \
  '  EVENT_PRM[5] = "changed"' \
  'FEND' \
  'PROCEDURE OnFiredAgain()' \
  '  PRINT "again " + EVENT_PRM[0]' \
  'FEND' \
  'PROCEDURE ONPING()' \
  '  PRINT "ping " + EVENT_ID' \
  'FEND' \
  'PROCEDURE OnLater()' \
  '  PRINT "later " + EVENT_PRM[0]' \
  'FEND' \
  'PROCEDURE INTHREAD()' \
  '  TRY' \
  '    OLEEVENT(0, "ProbeEvents", "Fired", "OnFired")' \
  '    FROMTHREAD = "connected"' \
  '  EXCEPT' \
  '    FROMTHREAD = TRY_ERRMSG' \
  '  ENDTRY' \
  'FEND'
wine "$VORN" events.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the events script"
expected="fired 1 6: 5,five,5,False,0.5,orig
back 50 True 1.25 orig
sinks 1
ping 3
sleeping
later 50
awake
again 2
sinks 0
caught Event was not able to be acquired
caught Event was not able to be acquired
sinks 0
thread OleEvent: Can not be used from the thread"
expect_eq "$(log_lines events.log)" "$expected" "log of the events script"

# The other types written back by reference: single, signed and unsigned
# byte, 16-bit integer and an object.
write_script typed.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath typed.log)\"" \
  'PUBLIC O = CREATEOLEOBJ("Vorn.Probe")' \
  'O.Name = "target"' \
  'OLEEVENT(O, "ProbeEvents", "Typed", "OnTyped")' \
  'O.FireTyped()' \
  'PRINT O.LastTyped' \
  'PROCEDURE OnTyped()' \
  '  PRINT "typed " + EVENT_PRM[0] + "," + EVENT_PRM[1] + "," + EVENT_PRM[2] + "," + EVENT_PRM[3]' \
  '  EVENT_PRM[0] = 2.5' \
  '  EVENT_PRM[1] = -7' \
  '  EVENT_PRM[2] = 200' \
  '  EVENT_PRM[3] = -300' \
  '  EVENT_PRM[4] = O' \
  'FEND'
wine "$VORN" typed.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the typed script"
expected="typed 0.5,-1,1,2
R4:2.5;I1:-7;UI1:200;I2:-300;DISPATCH:target"
expect_eq "$(log_lines typed.log)" "$expected" "log of the typed script"

# OLEEVENT inside a module finds the module's own handler, which runs
# with the module's variables.
write_script module.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath module.log)\"" \
  'M.START()' \
  'MODULE M' \
  '  DIM N = 0' \
  '  PROCEDURE START()' \
  '    O = CREATEOLEOBJ("Vorn.Probe")' \
  '    OLEEVENT(O, "ProbeEvents", "Ping", "HANDLE")' \
  '    O.Ping()' \
  '    O.Ping()' \
  '    PRINT "count " + N' \
  '  FEND' \
  '  PROCEDURE HANDLE()' \
  '    N = N + 1' \
  '    PRINT "module ping " + EVENT_ID' \
  '  FEND' \
  'ENDMODULE'
wine "$VORN" module.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the module script"
expect_eq "$(log_lines module.log | tr '\n' '|')" "module ping 3|module ping 3|count 2|" "log of the module script"

# A handler that names no function ends the run with an error TRY does not
# catch, and connects nothing; in both languages.
write_script missing.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath missing.log)\"" \
  'O = CREATEOLEOBJ("Vorn.Probe")' \
  'TRY' \
  '  OLEEVENT(O, "ProbeEvents", "Fired", "NoSuchHandler")' \
  'EXCEPT' \
  '  PRINT "caught"' \
  'ENDTRY' \
  'PRINT "not reached"'
for lang in en ja; do
  rm -f missing.log
  close_dialog_later "$WORK/box_$lang.txt" --class TUmsgDlg_vorn
  if [ $lang = ja ]; then
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$VORN" missing.vrn; rc=$?
    message="指定関数がありません:NOSUCHHANDLER"
  else
    wine "$VORN" missing.vrn; rc=$?
    message="NOSUCHHANDLER:No specified function"
  fi
  wait_closer || fail "no script message box for the missing handler ($lang)"
  expect_eq "$rc" 9 "exit code after the missing handler ($lang)"
  expect_contains "$(tr -d '\r' <"$WORK/box_$lang.txt")" "$message" "message of the missing handler ($lang)"
  expect_eq "$(log_lines missing.log | grep -c -e caught -e 'not reached')" 0 "nothing after the missing handler ($lang)"
done
