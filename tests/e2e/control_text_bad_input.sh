# The listing and text functions on the test target's lists window: 10,000
# entries and rows listed whole, entries of 3,000 and 100,000 characters
# read whole, a toolbar text and status texts longer than the remote block
# skipped, order numbers of +-10^9 and empty names finding nothing, and a
# program that hangs or ends in the middle of a listing giving no list
# instead of a part of one, without harm to either program.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

start_target "open lists"

lengths() { printf '%s\r\n' "N = GETITEM(ID, $1)" 'S = ""' "FOR X IN ALL_ITEM_LIST" '  S = S + LENGTH(X) + ","' "NEXT" "PRINT \"$2 \" + N + \" \" + S"; }
write_script big.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath big.log)\"" \
  'ID = GETID("Vorn target lists", "VornTargetLists")' \
  'N = GETITEM(ID, ITM_LIST, 1)' 'PRINT "long " + N + " " + ALL_ITEM_LIST[0] + " " + ALL_ITEM_LIST[9999]' \
  "$(lengths 'ITM_LIST, 2' wide)" "$(lengths 'ITM_LIST, 3' combo)" \
  'PRINT "combo selection " + LENGTH(GETSLCTLST(ID, 3))' \
  'N = GETITEM(ID, ITM_LISTVIEW, 1, 2)' 'PRINT "rows " + N + " " + ALL_ITEM_LIST[0] + " " + ALL_ITEM_LIST[9999]' \
  'N = GETITEM(ID, ITM_TOOLBAR)' 'PRINT "toolbar " + N + " " + ALL_ITEM_LIST[0] + " " + ALL_ITEM_LIST[1]' \
  "$(lengths 'ITM_STATUSBAR' status)" \
  'PRINT "status text " + GETSTR(ID, 1, STR_STATUS) + " [" + GETSTR(ID, 2, STR_STATUS) + "] [" + GETSTR(ID, 3, STR_STATUS) + "]"' \
  'PRINT "edit " + LENGTH(GETSTR(ID, 1, STR_EDIT))' \
  'PRINT "orders " + GETITEM(ID, ITM_LIST, 1000000000) + " " + GETITEM(ID, ITM_LISTVIEW, -1000000000, -1) + " " + GETSLIDER(ID, 1000000000) + " " + GETSLIDER(ID, -1000000000) + " [" + GETSTR(ID, -1000000000, STR_EDIT) + "] [" + GETSLCTLST(ID, 1000000000) + "] " + GETCTLHND(ID, "Short", 1000000000) + " " + SETSLIDER(ID, 1000000000, -1000000000)' \
  'PRINT "names " + GETCTLHND(ID, "") + " " + GETCTLHND(ID, "   ") + " " + GETCTLHND(ID, "A\B\C\D\E\F\G\H\I\J\K\L\M\N\O\P\Q\R\S\T\U\V\W\X\Y\Z\1\2\3\4\5\6\7")' \
  'PRINT "kinds " + GETITEM(ID, 0) + " " + GETITEM(ID, ITM_MENU) + " [" + GETSTR(ID, 1, 99) + "] [" + GETSTR(ID, 1, -3) + "] " + GETSLIDER(ID, 1, 1000000000)' \
  'SENDSTR(ID, "", 1, 1)' 'PRINT "emptied [" + GETSTR(ID, 1, STR_EDIT) + "]"'
wine "$VORN" big.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=(
  "long 10000 Entry 1 Entry 10000" "wide 4 5,3000,100000,5," "combo 3 3,3000,5," "combo selection 3000"
  "rows 10000 Cell 1 Cell 10000" "toolbar 2 Short Tail" "status 2 4,600,"
  "status text Fits [] []" "edit 100000" "orders 0 2 -999999 -999999 [] [] 0 False" "names 0 0 0"
  "kinds 0 0 [] [] -999999" "emptied []"
)
expect_eq "$(log_lines big.log)" "$(printf '%s\n' "${expected[@]}")" "printed results"

# The target stops answering while its long list is read: no list, within
# the answer timeouts; then it answers again.
write_script stall.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath stall.log)\"" \
  'ID = GETID("Vorn target lists", "VornTargetLists")' \
  'PRINT "stalled " + GETITEM(ID, ITM_LIST, 1)' 'SLEEP(3)' 'PRINT "again " + GETITEM(ID, ITM_LIST, 2)'
command "stall 7000" || fail "stall refused"
start=$(date +%s)
wine "$VORN" stall.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the stalled run"
[ $(($(date +%s) - start)) -lt 60 ] || fail "the stalled listing took too long"
expect_eq "$(log_lines stall.log | tr '\n' '|')" "stalled 0|again 4|" "stalled listing"

# The target ends in the middle of the listing.
write_script gone.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath gone.log)\"" \
  'ID = GETID("Vorn target lists", "VornTargetLists")' \
  'PRINT "gone " + GETITEM(ID, ITM_LIST, 1)' 'PRINT "after " + GETITEM(ID, ITM_LIST, 1) + " [" + GETSTR(ID, 1, STR_EDIT) + "]"'
command "stall exit" || fail "stall refused"
wine "$VORN" gone.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the run whose target ended"
expect_eq "$(log_lines gone.log | tr '\n' '|')" "gone 0|after 0 []|" "listing of a program that ended"
expect_contains "$(log_lines "$LOG")" "stall exit" "the target ended in the listing"
wait "$target"; expect_eq "$?" 3 "the target's own exit code"
