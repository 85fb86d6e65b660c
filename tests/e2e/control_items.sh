# CLKITEM and CHKBTN against the test target in its own process, one table
# row per case: the statement, what the script prints, and the lines of the
# target's log the case must leave (those matching its pattern, between
# its mark and the next). Buttons by normalised captions and order number,
# check boxes incl. disabled and the three-state cycle, list boxes of both
# selection kinds, combo boxes incl. one that refuses, tabs, tree paths,
# list views with and without check boxes, toolbar buttons, bad input.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"
COMMAND=$(winpath "$WIN/target_command.exe")

# name ~ statement ~ printed ~ log pattern (grep -E) ~ log lines (";" between)
# [~ a pattern no line of the case may match]
cases=(
  'ok~CLKITEM(C, "OK", CLK_BTN)~True~BN_CLICKED~wm_command Button#1 code=0 BN_CLICKED "&OK..."'
  'cancel~CLKITEM(C, "cancel", CLK_BTN)~True~BN_CLICKED~wm_command Button#2 code=0 BN_CLICKED "Cancel (&C)"'
  'same 2~CLKITEM(I, "Same", CLK_BTN, TRUE, 2)~True~BN_CLICKED~wm_command Button#402 code=0 BN_CLICKED "Same"'
  'short empty~CLKITEM(I, "", CLK_BTN OR CLK_SHORT)~True~BN_CLICKED~wm_command Button#401 code=0 BN_CLICKED "Same"'
  'box on~CLKITEM(C, "Check box", CLK_BTN, TRUE)~True~BN_CLICKED~wm_command Button#102 code=0 BN_CLICKED "C&heck box" check=1'
  'box on again~CLKITEM(C, "Check box", CLK_BTN, TRUE) + " " + CHKBTN(C, "Check box")~True 1~BN_CLICKED~'
  'box off~CLKITEM(C, "Check box", CLK_BTN, FALSE) + " " + CHKBTN(C, "Check box")~True 0~BN_CLICKED~wm_command Button#102 code=0 BN_CLICKED "C&heck box" check=0'
  'disabled~CHKBTN(I, "Locked") + " " + CLKITEM(I, "Locked", CHK_BTN, TRUE, -1) + " " + CLKITEM(I, "Locked", CLK_BTN, FALSE)~-1 -1 False~BN_CLICKED~'
  'three to 2~CLKITEM(C, "Three-state", CLK_BTN, 2) + " " + CHKBTN(C, "Three-state")~True 2~BN_CLICKED "&Three~wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=1;wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=2'
  'three to 1~CLKITEM(C, "Three-state", CLK_BTN, 1) + " " + CHKBTN(C, "Three-state")~True 1~BN_CLICKED "&Three~wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=0;wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=1'
  'three to 0~CLKITEM(C, "Three-state", CLK_BTN, 0) + " " + CHKBTN(C, "Three-state")~True 0~BN_CLICKED "&Three~wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=2;wm_command Button#103 code=0 BN_CLICKED "&Three-state" check=0'
  'radio~CLKITEM(C, "Radio 2", CLK_BTN) + " " + CHKBTN(C, "Radio 2")~True 1~BN_CLICKED~wm_command Button#106 code=0 BN_CLICKED "Radio &2" check=1'
  'list single~CLKITEM(C, "Cherry", CLK_LIST)~True~ListBox#110.*SELCHANGE~wm_command ListBox#110 code=1 LBN_SELCHANGE "" sel=1;wm_command ListBox#110 code=1 LBN_SELCHANGE "" sel=2'
  'list first entry~CLKITEM(C, "apple", CLK_LIST)~True~ListBox#110.*SELCHANGE~wm_command ListBox#110 code=1 LBN_SELCHANGE "" sel=1;wm_command ListBox#110 code=1 LBN_SELCHANGE "" sel=0'
  'list other control~CLKITEM(C, "Cherry", CLK_LIST, TRUE, 2)~False~SELCHANGE~'
  'list check~CLKITEM(C, "Banana", CLK_LIST + 134217728) + " " + CLKITEM(C, "Kiwi", CLK_LIST + 134217728)~True -1~SELCHANGE~'
  'multi both~CLKITEM(I, "Red" + CHR(9) + "Blue", CLK_LIST, TRUE, 3)~True~^lb_~lb_setsel select=0 index=-1;lb_setsel select=1 index=0;lb_setsel select=1 index=2'
  'multi one missing~CLKITEM(I, "Green" + CHR(9) + "Purple", CLK_LIST, TRUE, 3)~False~^lb_~lb_setsel select=0 index=-1;lb_setsel select=1 index=1'
  'multi missing ends lists~CLKITEM(I, "Green" + CHR(9) + "Purple", CLK_LIST OR CLK_OFTHIS)~False~^lb_~lb_setsel select=0 index=-1;lb_setsel select=1 index=1'
  'multi single name~CLKITEM(I, "Yellow", CLK_LIST, TRUE, 3)~True~^lb_~lb_setsel select=0 index=-1;lb_setcaretindex index=3;lb_setsel select=1 index=3'
  'long entries~CLKITEM(I, "after long", CLK_LIST, TRUE, 2)~True~ListBox#406.*SELCHANGE~wm_command ListBox#406 code=1 LBN_SELCHANGE "" sel=1;wm_command ListBox#406 code=1 LBN_SELCHANGE "" sel=2'
  'combo refuses~CLKITEM(I, "Go", CLK_LIST)~False~^(refused|cb_)~cb_showdropdown show=1;refused CB_SETCURSEL index=1;refused CB_SETCURSEL index=1;refused CB_SETCURSEL index=1;cb_showdropdown show=0'
  'combo of this~CLKITEM(C, "Large", CLK_LIST OR CLK_OFTHIS)~True~ComboBox#114.*SELCHANGE~wm_command ComboBox#114 code=1 CBN_SELCHANGE "Medium" sel=1;wm_command ComboBox#114 code=1 CBN_SELCHANGE "Large" sel=2'
  'tab~CLKITEM(C, "Third", CLK_TAB)~True~TCN_~wm_notify SysTabControl32#120 code=-552 TCN_SELCHANGING "";wm_notify SysTabControl32#120 code=-551 TCN_SELCHANGE "" sel=2'
  'tab check~CLKITEM(C, "Second", CLK_TAB + 134217728)~True~TCN_~'
  'tree path~CLKITEM(C, "Root\Child 2\Grandchild", CLK_TREEVIEW, FALSE)~True~TVN_SELCHANGED~wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Root";wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Child 2";wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Grandchild"'
  'tree rooted~CLKITEM(C, "\Child 1", CLK_TREEVIEW, FALSE) + " " + CLKITEM(C, "\Root\Child 1", CLK_TREEVIEW, FALSE)~False True~TVN_SELCHANGED~wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Root";wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Child 1"'
  'tree anywhere~CLKITEM(C, "Child 2", CLK_TREEVIEW, FALSE)~True~TVN_SELCHANGED~wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Child 2"'
  'tree check~CLKITEM(C, "Grandchild", CLK_TREEVIEW) + " " + CLKITEM(C, "Grandchild", CHK_TREEVIEW) + " " + CHKBTN(C, "Grandchild")~True 1 1~TVN_KEYDOWN~wm_notify SysTreeView32#121 code=-412 TVN_KEYDOWN "";wm_notify SysTreeView32#121 code=-412 TVN_KEYDOWN "";wm_notify SysTreeView32#121 code=-412 TVN_KEYDOWN "";wm_notify SysTreeView32#121 code=-412 TVN_KEYDOWN ""'
  'row enter~CLKITEM(I, "south", CLK_LISTVIEW)~True~NM_RETURN~wm_notify SysListView32#405 code=-4 NM_RETURN ""'
  'row select only~CLKITEM(I, "east", CLK_LISTVIEW, FALSE)~True~NM_RETURN~'
  'row check box~CLKITEM(C, "beta", CLK_LISTVIEW) + " " + CHKBTN(C, "beta") + " " + CLKITEM(C, "beta", CLK_LISTVIEW) + " " + CLKITEM(C, "beta", CHK_LISTVIEW, FALSE)~True 1 True 1~NM_RETURN~'
  'toolbar~CLKITEM(C, "Open", CLK_TOOLBAR)~True~BN_CLICKED~wm_command ToolbarWindow32#301 code=0 BN_CLICKED "Open" checked=0'
  'toolbar check~CLKITEM(C, "Bold", CLK_TOOLBAR) + " " + CLKITEM(C, "Bold", CLK_TOOLBAR) + " " + CLKITEM(C, "Bold", CLK_TOOLBAR + 134217728)~True True True~BN_CLICKED~wm_command ToolbarWindow32#302 code=0 BN_CLICKED "Bold" checked=1'
  'toolbar uncheck~CLKITEM(C, "Bold", CLK_TOOLBAR, FALSE)~True~BN_CLICKED~wm_command ToolbarWindow32#302 code=0 BN_CLICKED "Bold" checked=0'
  'not found~CLKITEM(C, "Nothing like it") + " " + CLKITEM(C, "Nothing like it", CHK_BTN)~False -1~BN_CLICKED~'
  'no window~CLKITEM(0, "OK") + " " + CLKITEM(99999, "OK", CHK_BTN) + " " + CHKBTN(99999, "OK") + " " + CHKBTN(-5, "")~False -1 -1 -1~BN_CLICKED~'
  'huge order~CLKITEM(C, "OK", CLK_BTN, TRUE, 1000000000) + " " + CLKITEM(C, "OK", CLK_BTN, TRUE, -1000000000) + " " + CLKITEM(C, "Cherry", CLK_LIST, TRUE, -1000000000) + " " + CLKITEM(C, "Child 1", CLK_TREEVIEW, TRUE, 1000000000)~False False False False~BN_CLICKED~~SELCHANGE'
  'empty names~CLKITEM(C, "", CLK_TREEVIEW) + " " + CLKITEM(C, "\", CLK_TREEVIEW) + " " + CLKITEM(C, "", CLK_BTN)~False False False~TVN_SELCHANGED~~BN_CLICKED'
  'path of 32~CLKITEM(C, P32, CLK_TREEVIEW)~False~TVN_SELCHANGED~wm_notify SysTreeView32#121 code=-451 TVN_SELCHANGED "" item="Root"'
  'path of 33~CLKITEM(C, P33, CLK_TREEVIEW) + " " + CLKITEM(C, P33 + "\Child 1", CLK_TREEVIEW)~False False~TVN_SELCHANGED~'
)

lines=("OPTION LOGFILE=6, LOGPATH=\"$(winpath items.log)\""
  "C = GETID(\"Vorn target controls\")" "I = GETID(\"Vorn target items\")"
  'P32 = "Root"' 'FOR K = 2 TO 32' '  P32 = P32 + "\Root"' 'NEXT' 'P33 = P32 + "\Root"')
for row in "${cases[@]}"; do
  IFS='~' read -r name statement _ <<<"$row"
  lines+=("EXEC(\"$COMMAND <#DBL>mark $name<#DBL>\", TRUE)" "PRINT \"$name \" + ($statement)" 'SLEEP(0.3)')
done
lines+=("EXEC(\"$COMMAND <#DBL>mark end<#DBL>\", TRUE)")
write_script items.vrn "${lines[@]}"

start_target "open controls" "open items"
wine "$VORN" items.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
printed=$(log_lines items.log)

# The lines of the target's log between "mark NAME" and the next mark.
segment() { log_lines "$LOG" | awk -v m="mark \"$1\"" -v m2="mark $1" '/^mark /{on = ($0 == m || $0 == m2); next} on'; }

failures=0
for row in "${cases[@]}"; do
  IFS='~' read -r name _ want pattern rest forbid <<<"$row"
  got=$(grep -x -F -- "$name $want" <<<"$printed" || echo "[$(grep -F -- "$name " <<<"$printed" | head -1)]")
  [ "$got" = "$name $want" ] || { echo "FAILED: $name printed $got, expected [$want]" >&2; failures=$((failures + 1)); }
  seg=$(segment "$name")
  have=$(grep -E -- "$pattern" <<<"$seg" | tr '\n' ';' | sed 's/;$//')
  [ "$have" = "$rest" ] || { echo "FAILED: $name log [$have], expected [$rest]" >&2; failures=$((failures + 1)); }
  if [ -n "$forbid" ] && grep -E -q -- "$forbid" <<<"$seg"; then
    echo "FAILED: $name log has [$forbid]: $(grep -E -- "$forbid" <<<"$seg" | head -3)" >&2; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || fail "$failures differences; printed: $printed"

command quit || fail "quit refused"
wait "$target"
