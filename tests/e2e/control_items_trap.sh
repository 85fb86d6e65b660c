# A target that stops answering or goes away in the middle of CLKITEM: the
# items window's trap list view hangs the program for 8 s when its second
# row's text is asked (once) and ends it at the third row's. Both give
# "not found" without a crash of vorn.exe, and no remote block is left in
# the target after ordinary item operations or the hang.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"
pages() { command memory >/dev/null || fail "memory refused"; log_lines "$LOG" | grep '^memory ' | tail -1 | sed 's/.*single_pages=//'; }

start_target "open controls" "open items"
before=$(pages)

write_script items.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath items.log)\"" \
  'C = GETID("Vorn target controls")' 'I = GETID("Vorn target items")' \
  'N = 0' 'FOR K = 1 TO 5' \
  '  N = N + CLKITEM(C, "Second", CLK_TAB) + CLKITEM(C, "Child 1", CLK_TREEVIEW, FALSE) + CLKITEM(C, "gamma", CLK_LISTVIEW, FALSE) + CLKITEM(C, "New", CLK_TOOLBAR)' \
  '  N = N + CLKITEM(C, "Nothing like it", CLK_TAB OR CLK_TREEVIEW OR CLK_LISTVIEW OR CLK_TOOLBAR)' \
  'NEXT' 'PRINT "done " + N'
wine "$VORN" items.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the ordinary operations"
expect_eq "$(log_lines items.log)" "done 20" "20 found, 5 not found"
expect_eq "$(pages)" "$before" "lone pages in the target after 25 operations"

write_script hang.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath hang.log)\"" \
  'I = GETID("Vorn target items")' 'PRINT "hang " + CLKITEM(I, "nowhere", CLK_LISTVIEW)'
wine "$VORN" hang.vrn; rc=$?
expect_eq "$rc" 0 "exit code after the hang"
expect_eq "$(log_lines hang.log)" "hang False" "a hung target: not found"
wait_line '^trap awake$' >/dev/null
expect_eq "$(pages)" "$before" "lone pages in the target after the hang"

write_script gone.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath gone.log)\"" \
  'I = GETID("Vorn target items")' 'PRINT "gone " + CLKITEM(I, "vanish!", CLK_LISTVIEW) + " " + STATUS(I, ST_ISID)' \
  'PRINT "after " + CLKITEM(I, "south", CLK_LISTVIEW) + " " + CHKBTN(I, "Same")'
wine "$VORN" gone.vrn; rc=$?
expect_eq "$rc" 0 "exit code after the target went"
expect_eq "$(log_lines gone.log)" "$(printf 'gone False False\nafter False -1')" "a target gone mid-operation: not found"
expect_contains "$(log_lines "$LOG")" "trap exit" "the target ended in the middle"
wait "$target"
expect_eq "$?" 3 "the exit code the trap gave the target"
