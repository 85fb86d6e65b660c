# Menus in-process: a test DLL declared with DEF_DLL opens a window with a
# menu bar on a thread of vorn.exe (another program's menus cannot be read
# under Wine). CLK_MENU paths and plain names post the right command,
# grayed items are passed over, CHK_MENU gives 1 or 0 and posts nothing, a
# checked item asked TRUE is left alone, and the menu bar is clicked by
# mouse through the toolbar kind.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
DLL=$(winpath "$WIN/menu_window.dll")

# name ~ statement ~ printed (the result, then the last command and the count)
cases=(
  'plain~CLKITEM(ID, "New", CLK_MENU)~True 300 1'
  'tab shortcut~CLKITEM(ID, "new", CLK_MENU)~True 300 2'
  'dots~CLKITEM(ID, "Open", CLK_MENU)~True 301 3'
  'path~CLKITEM(ID, "File\Recent\Second", CLK_MENU)~True 311 4'
  'path bad part~CLKITEM(ID, "File\Nowhere\Second", CLK_MENU)~False 311 4'
  'submenu not a candidate~CLKITEM(ID, "Recent", CLK_MENU)~False 311 4'
  'depth first~CLKITEM(ID, "Deepest", CLK_MENU)~True 332 5'
  'grayed passed over~CLKITEM(ID, "Twin", CLK_MENU)~True 331 6'
  'grayed alone~CLKITEM(ID, "Grayed item", CLK_MENU)~False 331 6'
  'order in one menu~CLKITEM(ID, "Twin", CLK_MENU, TRUE, 2)~False 331 6'
  'check checked~CLKITEM(ID, "Checked item", CHK_MENU)~1 331 6'
  'check plain~CLKITEM(ID, "Plain item", CHK_MENU)~0 331 6'
  'check missing~CLKITEM(ID, "No such item", CHK_MENU)~-1 331 6'
  'checked left alone~CLKITEM(ID, "Checked item", CLK_MENU)~True 331 6'
  'checked cleared~CLKITEM(ID, "Checked item", CLK_MENU, FALSE)~True 320 7'
  'plain with false~CLKITEM(ID, "Plain item", CLK_MENU, FALSE)~True 320 7'
  'bar by mouse~CLKITEM(ID, "Go", CLK_TOOLBAR)~True 360 8'
  'bar check~CLKITEM(ID, "Go", CLK_TOOLBAR + 134217728)~True 360 8'
  'too many parts~CLKITEM(ID, P33, CLK_MENU)~False 360 8'
)
lines=("OPTION LOGFILE=6, LOGPATH=\"$(winpath menus.log)\""
  "DEF_DLL open_menu_window(): HWND: $DLL" "DEF_DLL last_command(): INT: $DLL"
  "DEF_DLL command_count(): INT: $DLL" "DEF_DLL close_menu_window(): VOID: $DLL"
  'ID = HNDTOID(open_menu_window())' 'PRINT "opened " + (ID > 0)'
  'P33 = "File"' 'FOR K = 2 TO 33' '  P33 = P33 + "\File"' 'NEXT')
for row in "${cases[@]}"; do
  IFS='~' read -r name statement _ <<<"$row"
  # A posted command is read once it arrived (or after 3 s: none came).
  lines+=("C = command_count()" "R = $statement"
          'FOR W = 1 TO 30' '  IF command_count() <> C THEN BREAK' '  SLEEP(0.1)' 'NEXT'
          "PRINT \"$name \" + R + \" \" + last_command() + \" \" + command_count()")
done
lines+=('close_menu_window()')
write_script menus.vrn "${lines[@]}"
wine "$VORN" menus.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=("opened True")
for row in "${cases[@]}"; do
  IFS='~' read -r name _ want <<<"$row"
  expected+=("$name $want")
done
expect_eq "$(log_lines menus.log)" "$(printf '%s\n' "${expected[@]}")" "printed results"
