# Menus and window scroll bars in-process: a test DLL declared with DEF_DLL
# opens a window with a menu bar and scroll bars on a thread of vorn.exe
# (another program's menus and scroll bars cannot be read under Wine).
# GETITEM lists the menu paths (grayed ones only when disabled items count)
# and, with the toolbar kind, the bar's own items; GETCTLHND gives the menu
# and system menu handles; the window scroll bars are read and moved (a
# bar with a page stops at its maximum less the page plus one).
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
DLL=$(winpath "$WIN/menu_window.dll")

list() { printf '%s\r\n' "N = GETITEM(ID, $1)" 'S = ""' "FOR X IN ALL_ITEM_LIST" '  S = S + X + "|"' "NEXT" "PRINT \"$2 \" + N + \" \" + S"; }
write_script menus.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath menus.log)\"" \
  "DEF_DLL open_menu_window(): HWND: $DLL" "DEF_DLL init_menu_count(): INT: $DLL" \
  "DEF_DLL scroll_position(INT): INT: $DLL" "DEF_DLL close_menu_window(): VOID: $DLL" \
  'H = open_menu_window()' 'ID = HNDTOID(H)' 'PRINT "opened " + (ID > 0)' \
  "$(list ITM_MENU paths)" 'PRINT "init menus " + (init_menu_count() > 0)' \
  "$(list 'ITM_MENU, 0, 0, TRUE' enabled)" "$(list ITM_TOOLBAR bar)" \
  'M = GETCTLHND(ID, "__GET_MENU_HND__")' 'PRINT "menu " + (M > 0) + " " + (GETCTLHND(H, "__GET_MENU_HND__") = M) + " " + (GETCTLHND(ID, "__GET_SYSMENU_HND__") > 0)' \
  'PRINT "bars " + GETSLIDER(ID, 1, SLD_BAR) + " " + GETSLIDER(ID, 2, SLD_BAR) + " " + GETSLIDER(ID, 1, SLD_MAX) + " " + GETSLIDER(ID, 1, SLD_PAGE) + " " + GETSLIDER(ID, 3)' \
  'PRINT "set " + SETSLIDER(ID, 30, 1) + " " + SETSLIDER(ID, 1000000000, 2) + " " + SETSLIDER(ID, GET_SLIDER, 2)' \
  'PRINT "moved " + GETSLIDER(ID, 1) + " " + GETSLIDER(ID, 2) + " " + scroll_position(1) + " " + scroll_position(0)' \
  'SETSLIDER(ID, 5, 1)' 'PRINT "back " + scroll_position(1)' \
  'close_menu_window()'
wine "$VORN" menus.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=(
  "opened True"
  'paths 11 File\New|File\Open|File\Recent\First|File\Recent\Second|Settings\Checked item|Settings\Plain item|Settings\Grayed item|Settings\Twin|Settings\Twin|Settings\Deep\Deeper\Deepest|Go|'
  "init menus True"
  'enabled 9 File\New|File\Open|File\Recent\First|File\Recent\Second|Settings\Checked item|Settings\Plain item|Settings\Twin|Settings\Deep\Deeper\Deepest|Go|'
  "bar 3 File|Settings|Go|"
  "menu True True True"
  "bars 1 0 100 10 -999999"
  "set True True 91" "moved 30 91 30 91" "back 5"
)
expect_eq "$(log_lines menus.log)" "$(printf '%s\n' "${expected[@]}")" "printed results"
