# The window functions against the test target and notepad, both started
# with EXEC: IDs stable within a run and dead after the window closes, the
# search passes (a visible partial title beats a hidden exact one, full-width
# titles found by ordinary letters), every STATUS item Wine answers, each
# CTRLWIN command, ACW read back, MONITOR, GETALLWIN, bad input, and an
# endless GETID ended by STOP. ACW with ID 0 acts on the last window GETID
# found; a GETID that found nothing does not replace it.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
TARGET=$(winpath "$WIN/vorn_target.exe")
COMMAND=$(winpath "$WIN/target_command.exe")
trap 'wine taskkill /f /im vorn_target.exe >/dev/null 2>&1; wine taskkill /f /im notepad.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT

q() { echo "<#DBL>$1<#DBL>"; }
write_script windows.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath windows.log)\"" \
  "T = EXEC(\"$TARGET --log $(winpath target.log) $(q 'open titled AlphaWin AlphaClass') $(q 'open titled PartTitle HiddenCls hidden') $(q 'open titled XXPartTitleXX VisCls') $(q 'open titled ＷＩＤＥＴＩＴＬＥ WideCls') $(q 'open hang')\")" \
  'PRINT "exec " + T' \
  'A = GETID("AlphaWin")' 'B = GETID("alphawin", "ALPHA")' 'PRINT "same id " + (A = B) + " " + (A > 0)' \
  'PRINT "class prefix " + (GETID("", "alphacl") = A)' \
  'PRINT "partial " + STATUS(GETID("parttitle"), ST_CLASS)' \
  'PRINT "hidden exact " + STATUS(GETID("PartTitle", "HIDDEN"), ST_CLASS)' \
  'PRINT "wide " + STATUS(GETID("WIDETITLE"), ST_CLASS)' \
  'PRINT "none " + GETID("no such window at all", "", 0.005)' \
  'PRINT "status " + STATUS(A, ST_TITLE) + "|" + STATUS(A, ST_CLASS) + "|" + STATUS(A, ST_VISIBLE) + "|" + STATUS(A, ST_ISID) + "|" + STATUS(A, ST_PARENT) + "|" + STATUS(A, ST_WIN64) + "|" + STATUS(A, ST_MONITOR) + "|" + (STATUS(A, ST_PROCESS) > 0)' \
  'PRINT "java " + STATUS(A, ST_JAVA)' \
  "PRINT \"path \" + (STATUS(A, ST_PATH) = \"$TARGET\")" \
  'PRINT "client " + (STATUS(A, ST_CLX) > STATUS(A, ST_X)) + " " + (STATUS(A, ST_CLWIDTH) > 0)' \
  'ACW(A, 100, 120, 300, 200)' 'PRINT "acw " + STATUS(A, ST_X) + " " + STATUS(A, ST_Y) + " " + STATUS(A, ST_WIDTH) + " " + STATUS(A, ST_HEIGHT)' \
  'ACW(A, 50, 60)' 'PRINT "move " + STATUS(A, ST_X) + " " + STATUS(A, ST_Y) + " " + STATUS(A, ST_WIDTH) + " " + STATUS(A, ST_HEIGHT)' \
  'ACW(A, , , 320, 210)' 'PRINT "size " + STATUS(A, ST_X) + " " + STATUS(A, ST_Y) + " " + STATUS(A, ST_WIDTH) + " " + STATUS(A, ST_HEIGHT)' \
  'W = GETID("WIDETITLE")' 'X = GETID("nothing here", "", 0.005)' 'ACW(0, 70, 80)' \
  'PRINT "last found " + STATUS(W, ST_X) + " " + STATUS(W, ST_Y) + " " + STATUS(A, ST_X)' \
  'CTRLWIN(A, MIN)' 'PRINT "min " + STATUS(A, ST_ICON)' \
  'CTRLWIN(A, MAX)' 'PRINT "max " + STATUS(A, ST_MAXIMIZED) + " " + STATUS(A, ST_ICON)' \
  'CTRLWIN(A, NORMAL)' 'PRINT "normal " + STATUS(A, ST_MAXIMIZED) + " " + STATUS(A, ST_ICON)' \
  'CTRLWIN(A, HIDE)' 'PRINT "hide " + STATUS(A, ST_VISIBLE)' \
  'CTRLWIN(A, SHOW)' 'PRINT "show " + STATUS(A, ST_VISIBLE)' \
  'W = GETID("WIDETITLE")' 'CTRLWIN(W, ACTIVATE)' 'PRINT "activate " + STATUS(W, ST_ACTIVE) + " " + (GETID("__GET_ACTIVE_WIN__") = W)' \
  'CTRLWIN(A, TOPMOST)' 'CTRLWIN(A, NOTOPMOST)' 'CTRLWIN(A, TOPNOACTV)' 'PRINT "topmost " + STATUS(A, ST_ISID)' \
  'PRINT "mon " + MONITOR() + " " + MONITOR(0, MON_PRIMARY) + " " + MONITOR(0, MON_X) + " " + MONITOR(0, MON_WIDTH) + " " + MONITOR(0, MON_HEIGHT) + " " + MONITOR(0, MON_NAME) + " " + MONITOR(1, MON_X)' \
  'N = GETALLWIN()' 'K = 0' 'FOR X IN ALL_WIN_ID' '  IF X = A THEN K = K + 1' 'NEXT' 'PRINT "all " + (N >= 6) + " " + K' \
  'PRINT "children " + GETALLWIN(A) + " " + GETALLWIN(999999)' \
  "EXEC(\"$COMMAND $(q 'hang 2000')\", TRUE)" 'H = GETID("", "VornTargetHang")' 'PRINT "busy " + STATUS(H, ST_BUSY) + " " + STATUS(A, ST_BUSY)' \
  'PRINT "special " + (GETID("__GET_THISVORN_WIN__") > 0) + " " + GETID("__get_form_win__") + " " + GETID("__GET_SCHEDULE_WIN__") + " " + GETID("__GET_FUKIDASI_WIN__")' \
  'PRINT "bad " + IDTOHND(99999) + " " + HNDTOID(12345) + " " + STATUS(99999, ST_ISID) + " " + STATUS(-5, ST_TITLE) + " " + STATUS(A, 99) + " " + HNDTOID(0) + " " + STATUS(9999999999, ST_PROCESS)' \
  'ACW(A, 1000000000, -1000000000)' 'ACW(-3, 1, 1)' 'CTRLWIN(99999, CLOSE)' 'ACW(A, -1000000000, 1000000000, 1000000000, 1000000000)' \
  'PRINT "far " + STATUS(A, ST_ISID)' \
  'CTRLWIN(A, 16, 0, 0)' 'SLEEP(0.3)' 'PRINT "raw close " + STATUS(A, ST_ISID) + " " + IDTOHND(A) + " " + (GETID("AlphaWin", "", 0.005) = A)' \
  'CTRLWIN(GETID("XXPartTitleXX"), CLOSE)' 'SLEEP(0.3)' 'PRINT "close " + GETID("XXPartTitleXX", "VisCls", 0.005)' \
  'NP = EXEC("notepad.exe")' 'PRINT "notepad " + (NP > A) + " " + STATUS(NP, ST_PATH) + " " + STATUS(NP, ST_TITLE) + " " + (GETID("untitled - notepad", "notepad") = NP)' \
  'CTRLWIN(NP, CLOSE2)' 'SLEEP(0.5)' 'PRINT "notepad gone " + STATUS(NP, ST_ISID)' \
  'NP2 = EXEC("notepad.exe")' 'PRINT "new id " + (NP2 > NP)' 'CTRLWIN(NP2, CLOSE)' \
  "EXEC(\"$COMMAND quit\", TRUE)"
wine "$VORN" windows.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=(
  "exec 1" "same id True True" "class prefix True" "partial VisCls" "hidden exact HiddenCls" "wide WideCls"
  "none -1" "status AlphaWin|AlphaClass|True|True|-1|False|0|True" "java Not Found: WindowsAccessBridge.DLL"
  "path True" "client True True"
  "acw 100 120 300 200" "move 50 60 300 200" "size 50 60 320 210" "last found 70 80 50"
  "min True" "max True False" "normal False False" "hide False" "show True" "activate True True" "topmost True"
  "mon 1 True 0 1280 1024 Generic Non-PnP Monitor False" "all True 1" "children 0 0" "busy True False"
  "special True -1 -1 -1" "bad 0 -1 False False False -1 0" "far True"
  "raw close False 0 False" "close -1"
  'notepad True C:\windows\system32\notepad.exe Untitled - Notepad True' "notepad gone False" "new id True"
)
expect_eq "$(log_lines windows.log)" "$(printf '%s\n' "${expected[@]}")" "printed results"
expect_contains "$(log_lines target.log)" 'closed AlphaClass "AlphaWin"' "WM_CLOSE closed the window"

# An endless GETID ends when STOP is pressed; nothing after it runs.
write_script wait.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath wait.log)\"" 'PRINT "waiting"' \
  'ID = GETID("a window that never shows", "", -1)' 'PRINT "after " + ID'
wine "$VORN" wait.vrn &
run=$!
memo_text --contains "waiting" >/dev/null || fail "the script printed nothing"
sleep 0.5
press_stop_button || fail "no STOP button"
timeout 20 tail --pid="$run" -f /dev/null || fail "the wait did not end on STOP"
wait "$run"; expect_eq "$?" 0 "exit code after STOP"
expect_eq "$(log_lines wait.log | tr '\n' '|')" "waiting|" "log of the stopped wait"

# A new run numbers windows from 1 again. The windows under the mouse (the
# top-level one, climbed from the control under the cursor, and the control
# itself; the script waits until the cursor is over a control, as the window
# may come up under the cursor before it moves) and a control found by its
# title within its window.
write_script point.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath point.log)\"" \
  "T = EXEC(\"$TARGET --log $(winpath point-target.log) $(q 'open controls')\")" \
  'C = GETID("Vorn target controls", "VornTargetControls", 10)' 'ACW(C, 100, 100)' 'PRINT "placed " + T + " " + (C > 0)' \
  'FOR I = 1 TO 100' '  IF GETID("__GET_FROMPOINT_WIN__") = C AND GETID("__GET_FROMPOINT_OBJ__") <> C THEN BREAK' '  SLEEP(0.1)' 'NEXT' \
  'PRINT "top level " + (GETID("__GET_FROMPOINT_WIN__") = C)' \
  'O = GETID("__GET_FROMPOINT_OBJ__")' 'PRINT "object " + (O > 0) + " " + (O <> C) + " " + (STATUS(O, ST_PARENT) = C)' \
  'K = GETID("vorn target controls", "", 0, "cancel")' 'PRINT "child " + STATUS(K, ST_CLASS) + " " + STATUS(K, ST_TITLE) + " " + (STATUS(K, ST_PARENT) = C)' \
  'PRINT "no child " + GETID("vorn target controls", "", 0.005, "no such control")' 'PRINT "children " + (GETALLWIN(C) > 10)' \
  "EXEC(\"$COMMAND quit\", TRUE)"
wine "$VORN" point.vrn &
run=$!
memo_text --contains "placed" >/dev/null || fail "the point script printed nothing"
# The OK button sits at client (10, 10) to (100, 35).
read -r cx cy <<<"$(wine "$WIN/window_text.exe" --class VornTargetControls --child Button --rect | tr -d '\r' | awk '{ print int(($1 + $3) / 2), int(($2 + $4) / 2) }')"
xdotool mousemove "$cx" "$cy"
wait "$run"; expect_eq "$?" 0 "exit code of the point script"
expect_eq "$(log_lines point.log | tr '\n' '|')" "placed 1 True|top level True|object True True True|child Button Cancel (&C) True|no child -1|children True|" "windows at the cursor"
