# The listing, text and slider functions on the test target's controls
# window: every GETITEM kind, GETSTR of edits, statics, the title and the
# status bar, SENDSTR appending, replacing and typing, the clipboard both
# ways, sliders read and set, GETCTLHND by caption and class, GETSLCTLST of
# each list kind, and what a missing window or control gives.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

start_target "open controls" "select 110 2" "select 111 0 2" "select 121 3" "select 122 0 2" "select 116 1"

j() { echo "PRINT \"$1 \" + $2"; }
# One GETITEM and its list on one printed line.
items() { printf '%s\r\n' "N = GETITEM(ID, $1)" 'S = ""' "FOR X IN ALL_ITEM_LIST" '  S = S + X + "|"' "NEXT" "PRINT \"$2 \" + N + \" \" + S"; }
write_script text.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath text.log)\"" \
  'ID = GETID("Vorn target controls", "VornTargetControls")' \
  $(: every listing kind) \
  "$(items 'ITM_BTN' buttons)" "$(items 'ITM_BTN, 0, 0, TRUE' enabled)" \
  "$(items 'ITM_LIST' list1)" "$(items 'ITM_LIST, 2' list2)" "$(items 'ITM_LIST, 4' combo1)" \
  "$(items 'ITM_LIST, 7' comboex)" "$(items 'ITM_LIST, 99' nolist)" \
  "$(items 'ITM_TAB' tabs)" "$(items 'ITM_TREEVIEW' tree)" \
  "$(items 'ITM_LISTVIEW' rows)" "$(items 'ITM_LISTVIEW, 1, 2' values)" "$(items 'ITM_LISTVIEW, 1, -1' headers)" \
  "$(items 'ITM_LISTVIEW, 1, 3' past)" \
  "$(items 'ITM_EDIT' edits)" "$(items 'ITM_STATIC' statics)" "$(items 'ITM_STATUSBAR' status)" \
  "$(items 'ITM_TOOLBAR' toolbar)" "$(items 'ITM_BTN OR ITM_TAB' combined)" \
  'N = 0' 'FOR X IN ALL_ITEM_LIST' '  N = N + 1' 'NEXT' 'PRINT "kept " + N' \
  $(: text) \
  "$(j title 'GETSTR(ID, 0, STR_STATIC)')" "$(j static2 'GETSTR(ID, 2, STR_STATIC)')" \
  "$(j status1 'GETSTR(ID, 1, STR_STATUS)')" "$(j status2 'GETSTR(ID, 2, STR_STATUS)')" \
  "$(j status3 '"[" + GETSTR(ID, 3, STR_STATUS) + "]"')" \
  'SENDSTR(ID, "abc", 1, 1)' "$(j replaced 'GETSTR(ID, 1, STR_EDIT)')" \
  'SENDSTR(ID, "def", 1)' "$(j appended 'GETSTR(ID, 1, STR_EDIT)')" \
  'SENDSTR(ID, "line1<#CR>line2", 5, 1)' "$(j memo 'GETSTR(ID, 5, STR_EDIT)')" \
  'SENDSTR(ID, "xy", 1, 2)' 'SLEEP(0.3)' "$(j typed 'GETSTR(ID, 1, STR_EDIT)')" \
  "$(j focused 'GETSTR(ID, 0)')" 'SENDSTR(ID, "!", 0)' 'SLEEP(0.3)' "$(j 'focus typed' 'GETSTR(ID, 1)')" \
  'SENDSTR(ID, "2021年3月4日", 6)' 'SLEEP(0.5)' \
  'SENDSTR(0, "clip text")' "$(j clipboard 'GETSTR(0)')" \
  "$(j noedit '"[" + GETSTR(ID, 40, STR_EDIT) + "]"')" "$(j nowin '"[" + GETSTR(99999, 1) + "]"')" \
  $(: sliders) \
  "$(j track 'GETSLIDER(ID) + " " + GETSLIDER(ID, 1, SLD_MIN) + " " + GETSLIDER(ID, 1, SLD_MAX) + " " + GETSLIDER(ID, 1, SLD_PAGE) + " " + GETSLIDER(ID, 1, SLD_BAR)')" \
  "$(j trackplace 'GETSLIDER(ID, 1, SLD_X) + " " + GETSLIDER(ID, 1, SLD_Y) + " " + GETSLIDER(ID, 1, SLD_X2) + " " + GETSLIDER(ID, 1, SLD_Y2)')" \
  "$(j scroll 'GETSLIDER(ID, 2) + " " + GETSLIDER(ID, 2, SLD_MIN) + " " + GETSLIDER(ID, 2, SLD_MAX) + " " + GETSLIDER(ID, 2, SLD_PAGE) + " " + GETSLIDER(ID, 2, SLD_BAR)')" \
  "$(j set 'SETSLIDER(ID, 70)')" "$(j moved 'GETSLIDER(ID) + " " + SETSLIDER(ID, GET_SLIDER)')" \
  "$(j setscroll 'SETSLIDER(ID, 45, 2)')" "$(j scrolled 'GETSLIDER(ID, 2)')" \
  "$(j zero 'SETSLIDER(ID, 0) + " " + GETSLIDER(ID)')" \
  "$(j noslider 'GETSLIDER(ID, 9) + " " + GETSLIDER(ID, 1, 99) + " " + SETSLIDER(ID, 5, 9) + " " + GETSLIDER(99999)')" \
  'CTRLWIN(ID, MIN)' 'SENDSTR(ID, "while minimized", 1, 1)' \
  "$(j minimized 'STATUS(ID, ST_ICON) + " " + GETSTR(ID, 1)')" 'CTRLWIN(ID, NORMAL)' \
  $(: handles) \
  "$(j okhandle '(GETCTLHND(ID, "OK") > 0) + " " + (GETCTLHND(ID, "&ok...") = GETCTLHND(ID, "OK")) + " " + (GETCTLHND(ID, "Cancel") <> GETCTLHND(ID, "OK"))')" \
  "$(j classhandle '(GETCTLHND(ID, "msctls_trackbar32") > 0) + " " + (GETCTLHND(ID, "edit", 2) <> GETCTLHND(ID, "edit"))')" \
  "$(j menuhandle '(GETCTLHND(ID, "__GET_MENU_HND__") > 0) + " " + (GETCTLHND(IDTOHND(ID), "__GET_MENU_HND__") = GETCTLHND(ID, "__GET_MENU_HND__"))')" \
  "$(j nohandle 'GETCTLHND(ID, "no such control") + " " + GETCTLHND(-1, "OK")')" \
  $(: selections) \
  "$(j single 'GETSLCTLST(ID, 1)')" "$(j multiple 'GETSLCTLST(ID, 2)')" "$(j extended '"[" + GETSLCTLST(ID, 3) + "]"')" \
  "$(j combo '"[" + GETSLCTLST(ID, 4) + "]" + GETSLCTLST(ID, 6)')" "$(j tree 'GETSLCTLST(ID, 7)')" \
  "$(j rows 'GETSLCTLST(ID, 8)')" "$(j cells 'GETSLCTLST(ID, 8, 2)')" "$(j comboex 'GETSLCTLST(ID, 9)')" \
  "$(j nosel '"[" + GETSLCTLST(ID, 50) + "]" + "[" + GETSLCTLST(99999, 1) + "]"')"
wine "$VORN" text.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=(
  "buttons 7 OK|Cancel|Disabled|Check box|Three-state|Radio 1|Radio 2|"
  "enabled 6 OK|Cancel|Check box|Three-state|Radio 1|Radio 2|"
  "list1 5 Apple|Banana|Cherry|Damson|Elder|" "list2 4 Red|Green|Blue|Yellow|" "combo1 3 One|Two|Three|"
  "comboex 4 Spring|Summer|Autumn|Winter|" "nolist 0 " "tabs 3 First|Second|Third|"
  'tree 4 Root|Root\Child 1|Root\Child 2|Root\Child 2\Grandchild|'
  "rows 3 alpha|beta|gamma|" "values 3 1|2|3|" "headers 2 Name|Value|" "past 0 "
  "edits 6 |||||1/2/2020|" "statics 4 &Name:|&Password:|&Memo:|Ready|" "status 2 Ready|vorn target|"
  "toolbar 3 New|Open|Bold|"  # another program's menu bar cannot be read here: its captions are missing
  "combined 10 OK|Cancel|Disabled|Check box|Three-state|Radio 1|Radio 2|First|Second|Third|" "kept 10"
  "title Vorn target controls" "static2 &Password:" "status1 Ready" "status2 vorn target" "status3 []"
  "replaced abc" "appended abcdef" "memo line1" "line2" "typed xyabcdef" "focused xyabcdef" "focus typed xy!abcdef"
  "clipboard clip text"
  "noedit []" "nowin []"
  "track 50 0 100 20 0" "trackplace 10 314 300 346" "scroll 20 0 100 10 0"
  "set True" "moved 70 70" "setscroll True" "scrolled 45" "zero True 0" "noslider -999999 -999999 False -999999"
  "minimized True while minimized"
  "okhandle True True True" "classhandle True True" "menuhandle True True" "nohandle 0 0"
  "single Cherry" "multiple Red	Blue" "extended []" "combo []Small" 'tree Root\Child 2\Grandchild'
  "rows alpha	gamma" "cells 1	3" "comboex Summer" "nosel [][]"
)
expect_eq "$(log_lines text.log)" "$(printf '%s\n' "${expected[@]}")" "printed results"
# Replacing and appending wrote the text whole; typing arrived as characters;
# the slider came to its place by the arrow-key pair.
events=$(log_lines "$LOG")
expect_contains "$events" 'wm_command Edit#130 code=768 EN_CHANGE "abcdef"' "appended by WM_SETTEXT"
expect_contains "$events" 'wm_char Edit#130 code=0x0079 "y"' "typed"
expect_contains "$events" "wm_hscroll msctls_trackbar32#125 code=8 pos=70" "the trackbar at 70"
# The date-time picker is clicked and typed the date with its kanji as "/"
# (Wine's picker takes no typed digits, so its date stays).
picker=$(grep -E 'SysDateTimePick32#133' <<<"$events" | grep -E '^wm_(char|lbuttondown)' | sed -E 's/.*code=0x00(..).*/\1/; s/^wm_lbuttondown.*/click/' | tr '\n' ' ')
expect_eq "$picker" "click 32 30 32 31 2F 33 2F 34 2F " "the picker's click and characters"
command quit || fail "quit refused"
wait "$target"
